// Qt's own messages on the terminal: a normal run keeps them to itself.
#pragma once

namespace avix {

// Filters Qt's debug, info and warning messages of every category (a missing sound server, an
// unset runtime folder, the platform's remarks), so that a normal run prints only the game's own
// lines. AVIX_DEBUG=1, or logging rules of the player's own in QT_LOGGING_RULES or
// QT_LOGGING_CONF, leave them as Qt has them. Call before the application starts.
void quietQtMessages();

// Whether quietQtMessages() filters anything with this environment: `debug` is AVIX_DEBUG,
// `rules` QT_LOGGING_RULES and `rulesFile` QT_LOGGING_CONF, each null when unset.
bool qtMessagesQuieted(const char* debug, const char* rules, const char* rulesFile);

} // namespace avix
