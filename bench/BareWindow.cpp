// The yardstick for start-up: a bare Qt Widgets window with a menu bar and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    for (const char* title : {"&Game", "&Options", "&Help", "&About"})
        window.menuBar()->addMenu(title)->addAction("Item");
    window.resize(375, 322);
    window.show();
    return app.exec();
}
