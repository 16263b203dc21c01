// Checks the compiled-in sounds for what the sound effects and the player rely on.
#include "platform/soundoutput.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int RATE = 44100;
constexpr double QUIET = 0.4;            // no cue reaches more of full scale
constexpr double SHORT_S = 0.5;          // every cue but the end is over by then
constexpr double AUDIBLE = 0.01;         // of full scale: quieter is the silence after a cue
constexpr double SHORTEST_FILE_S = 0.2;  // shorter streams may never start

std::uint32_t Little(const QByteArray& bytes, int at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

TEST(Sounds, EachCueIsAShortQuietMono16BitPcmWav)
{
    for (std::size_t cue = 0; cue < SOUND_CUE_COUNT; ++cue) {
        const QString name = QString::fromLatin1(SOUND_CUE_NAMES[cue]);
        SCOPED_TRACE(name.toStdString());
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 44);
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(Little(bytes, 20, 2), 1U);  // PCM
        EXPECT_EQ(Little(bytes, 22, 2), 1U);  // mono
        EXPECT_EQ(Little(bytes, 24, 4), std::uint32_t(RATE));
        EXPECT_EQ(Little(bytes, 34, 2), 16U);
        ASSERT_EQ(bytes.mid(36, 4), "data");
        const std::uint32_t samples = Little(bytes, 40, 4) / 2;
        ASSERT_EQ(bytes.size(), 44 + qsizetype(samples) * 2);
        int peak = 0;
        std::uint32_t lastAudible = 0;
        for (std::uint32_t i = 0; i < samples; ++i) {
            const int sample = std::abs(static_cast<std::int16_t>(Little(bytes, 44 + int(i) * 2, 2)));
            peak = std::max(peak, sample);
            if (sample > AUDIBLE * INT16_MAX)
                lastAudible = i;
        }
        EXPECT_GT(peak, AUDIBLE * INT16_MAX);
        EXPECT_LT(peak, QUIET * INT16_MAX);
        EXPECT_GE(double(samples) / RATE, SHORTEST_FILE_S);
        const bool end = cue == std::size_t(SoundCue::WIN) || cue == std::size_t(SoundCue::LOSS);
        EXPECT_LT(end ? 0.0 : double(lastAudible) / RATE, SHORT_S) << "cue " << cue;
    }
}

}  // namespace
