#pragma once

namespace lumo {

/// The three pages of the downloads tab: running films, running series, finished downloads.
enum class DownloadType { movies, series, downloaded };

/// Whether `type` lists running downloads (the first two pages).
constexpr bool isRunningPage(DownloadType type)
{
    return type != DownloadType::downloaded;
}

} // namespace lumo
