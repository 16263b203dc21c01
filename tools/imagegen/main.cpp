#include "contactsheet.h"
#include "generator.h"
#include "imagewriter.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int USAGE_ERROR = 2;

int Usage()
{
    std::fprintf(stderr, "usage: tessera-imagegen OUTDIR          write images/ and icons/ under OUTDIR\n"
                         "       tessera-imagegen --contact-sheet FILE   render every skin as a sample board\n");
    return USAGE_ERROR;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Qt's drawing code may take other paths on newer processors; keeping to
    // the baseline ones guards the committed files against rounding apart.
    qputenv("QT_NO_CPU_FEATURE", "ssse3 sse4.1 sse4.2 avx avx2 f16c fma avx512f avx512bw avx512vl");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == "--contact-sheet")
        return ContactSheet().Render().save(args[1]) ? 0 : 1;
    if (args.size() != 1 || args[0].startsWith("-"))
        return Usage();
    return Generator(ImageWriter(args[0])).WriteAll() ? 0 : 1;
}
