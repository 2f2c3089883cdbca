// The real main window as the benchmarks use it: pictures copied into a scratch folder, a window
// sized for a board, and its taking down.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <QCoreApplication>
#include <QEvent>

#include "bench/BenchBoards.h"
#include "rules/BoardGeometry.h"
#include "ui/MainWindow.h"
#include "ui/QuietServices.h"

namespace avix::bench {

// The piece pictures and the mouse picture of the built program, so the letter buttons show what
// they show in the game; avix.cfg is then made in the scratch folder, not beside the program.
inline void copyPictures(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(AVIX_PROGRAM_DIR, failed)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ico" || ext == ".bmp"))
            fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, failed);
    }
}

// An outer window size, in pixels, in the middle of the range that gives this board.
inline QSize outerPixelsFor(const BenchBoard& size)
{
    const double width = size.cols * geometry::kCellSize + geometry::kCellSize / 2.0;
    const double height = (size.rows + 3) * geometry::kCellSize + geometry::kCellSize / 2.0;
    return {int(std::lround(width / kTwipsPerPixel)), int(std::lround(height / kTwipsPerPixel))};
}

// A main window shown at the outer size that gives `size`, with its first events handled.
inline std::unique_ptr<MainWindow> readyWindow(QuietServices& platform, const BenchBoard& size)
{
    auto window = std::make_unique<MainWindow>(platform.services());
    window->show();
    QCoreApplication::processEvents();
    const QSize outer = outerPixelsFor(size);
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    window->resize(outer - frame);
    QCoreApplication::processEvents();
    window->game().setPlayerNames("Bench", "Computer");
    return window;
}

inline void dispose(std::unique_ptr<MainWindow>& window)
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace avix::bench
