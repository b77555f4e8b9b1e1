#pragma once

#include <vector>

namespace jigsaw::inline engine {

/// Where the items of a list lie along its axis, counted from the start of the first.
/// Only items that differ from the usual size take memory, so a list may be of any length.
class ItemSizes {
public:
    double spacing = 0;

    int Count() const { return _count; }
    double UsualSize() const { return _usualSize; }
    double Size(int index) const;
    double Start(int index) const;
    /// From the start of the first item to the end of the last.
    double Length() const;
    /// The first item that ends after `offset`; `Count()` when there is none.
    int FirstEndingAfter(double offset) const;

    /// Gives every item the same size.
    void Reset(int count, double usualSize);
    void SetSize(int index, double size);
    void Insert(int index, int count);
    void Remove(int index, int count);

private:
    struct Unusual {
        int index;
        double size;
        /// How much longer than usual this item and all before it are together.
        double excess = 0;
    };

    /// The number of unusual items before the index.
    std::size_t UnusualBefore(int index) const;
    void SumExcessFrom(std::size_t first);

    int _count = 0;
    double _usualSize = 0;
    std::vector<Unusual> _unusual;
};

}  // namespace jigsaw::inline engine
