/*
 * Holds a path built from the stem and process id; the file appears only with Write, and objects
 * with equal stems share it.
 */
#include "scratchfile.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

ScratchFile::ScratchFile(std::string_view stem)
    : path((std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(::getpid()) + ".map"))
               .string())
{
}

ScratchFile::~ScratchFile()
{
    Remove();
}

void ScratchFile::Write(std::string_view bytes) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFile::Remove() const
{
    // Given an error code, remove reports a failure there instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
