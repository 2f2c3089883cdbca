// Starts the game: makes the real platform services and the main window, and runs the event loop.
#pragma once

class QApplication;

namespace avix {

int runApplication(QApplication& app);

} // namespace avix
