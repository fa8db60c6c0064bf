// Talvor-S: the program's entry point.
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("Talvor-S: the application window is not built yet.\n");
    return 0;
}
