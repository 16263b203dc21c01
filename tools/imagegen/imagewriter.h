#pragma once

#include <QImage>
#include <QString>

// Saves PNG files that depend only on their pixels: fixed resolution
// field, no colour profile, no text chunks.
class ImageWriter {
public:
    explicit ImageWriter(QString rootDirectory);

    // relativePath like "images/136.png"; creates the folders it needs.
    bool Write(const QImage& image, const QString& relativePath) const;
    bool WriteText(const QByteArray& text, const QString& relativePath) const;
    QString Path(const QString& relativePath) const;

private:
    QString root;
};
