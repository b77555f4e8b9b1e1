#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "piece_shapes/puzzle_generator.hpp"

namespace jigsaw::inline tools {

/// An image of 8 bits to a channel, with row 0 at the bottom.
class PngImage {
public:
    enum class Format { Rgb, Rgba };

    PngImage(Vector2Int size, Format format, Color fill = Color::Clear);

    Vector2Int Size() const { return _size; }
    Color Get(int x, int y) const;
    /// Channels are clamped to [0, 1].
    void Set(int x, int y, Color color);

    /// Throws std::runtime_error when the file cannot be written.
    void Save(const std::filesystem::path& file) const;

private:
    size_t OffsetOf(int x, int y) const { return (static_cast<size_t>(y) * _size.x + x) * _channels; }

    Vector2Int _size;
    int _channels;
    std::vector<uint8_t> _bytes;
};

struct TexturePuzzleGenerator {
    /// Writes a piece's mask as "piece_<index>.png", creating the folder.
    static void SavePiece(const PuzzlePiece& piece, const std::filesystem::path& folder);

    /// Writes "map.png": the pieces in rising shades of red, and green where no piece is.
    static void SaveTexturePiecesMap(const std::filesystem::path& folder,
                                     const PuzzleGenerationContext& context);
};

}  // namespace jigsaw::inline tools
