// tessera_picture_check COMMITTED FRESH: compares the pictures a fresh run of
// the generator wrote under FRESH with those committed under COMMITTED.
#include "picturecheck.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr int USAGE_ERROR = 2;

}  // namespace

int main(int argc, char* argv[])
{
    // The application object takes out the options Qt itself understands, so the count below sees
    // what is left after the program name.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tessera_picture_check COMMITTED FRESH\n");
        return USAGE_ERROR;
    }
    // Files elsewhere under the two roots are not looked at; a new output folder has to be added
    // to this list to be checked.
    const QStringList faults = PictureCheck::compareFolders(args[0], args[1],
                                                            {QStringLiteral("images"), QStringLiteral("icons")});
    if (faults.isEmpty()) {
        std::printf("the generator draws the committed pictures, up to rounding\n");
        return 0;
    }
    // Faults go to stderr and end in exit status 1, which a calling script can tell from 2 for
    // wrong arguments.
    for (const QString& fault : faults)
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    // The figures are passed in from PictureCheck, so the advice follows the tolerance when that
    // is changed.
    std::fprintf(stderr,
                 "\nAnother processor's rounding moves a channel by at most %d levels of 255, in at most\n"
                 "one pixel in %d (or %d pixels), and that passes. Anything more, and a file missing,\n"
                 "added or changed, means the generator no longer makes the committed files. If that is\n"
                 "not meant, fix the generator. If it is, regenerate resources/ with tessera-imagegen,\n"
                 "look at the new pictures, and commit them with the change that made them.\n",
                 PictureCheck::ROUNDING_LEVELS, PictureCheck::ROUNDED_SHARE, PictureCheck::ROUNDED_PIXELS);
    return 1;
}
