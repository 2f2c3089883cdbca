// The styles of message box the game and its windows use.
#pragma once

namespace avix {

enum class MessageStyle { Plain, Critical, Question, Exclamation, Information };

} // namespace avix
