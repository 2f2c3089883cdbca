// Logging rules that keep Qt's own messages off the terminal in a normal run.
#include "platform/QtMessages.h"

#include <cstdlib>
#include <cstring>

#include <QLoggingCategory>

namespace avix {

namespace {

bool set(const char* value) { return value && *value; }

} // namespace

bool qtMessagesQuieted(const char* debug, const char* rules, const char* rulesFile)
{
    if (debug && std::strcmp(debug, "1") == 0)
        return false;
    return !set(rules) && !set(rulesFile);
}

void quietQtMessages()
{
    if (!qtMessagesQuieted(std::getenv("AVIX_DEBUG"), std::getenv("QT_LOGGING_RULES"), std::getenv("QT_LOGGING_CONF")))
        return;
    // Critical and fatal messages still show: they come before a failure.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
}

} // namespace avix
