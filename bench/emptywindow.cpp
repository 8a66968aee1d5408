// The reference of the start-up benchmark: a Qt program that shows an empty main window,
// built with the dialer's compiler flags.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}
