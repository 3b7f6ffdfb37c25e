#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/Math.h"

namespace engine {

struct DecodedImage;
struct TextTexture;

// One frame's drawing kept as commands instead of pixels: what a render
// target was asked to draw, in order, each with the clip it was drawn under
// and the pixels it can touch. Two frames' lists compared tell where the
// picture changed, so a window repaints only there (see Changes).
class DrawList {
public:
    enum class Kind : uint8_t { Fill, Image, Text, Texture, Triangles };
    struct Command {
        Kind kind = Kind::Fill;
        bool hasClip = false;
        Rect clip{};
        Vec2 corners[4]{};
        Rect uv{};
        Color color{};
        std::shared_ptr<DecodedImage> image;  // kept alive: its address cannot be reused meanwhile
        TextTexture* line = nullptr;
        uint64_t lineSerial = 0;
        SDL_Texture* texture = nullptr;
        int firstPoint = 0, pointCount = 0, firstIndex = 0, indexCount = 0;
        // Viewport pixels (top-left origin) the command may write; empty
        // when it writes none.
        SDL_Rect bounds{0, 0, 0, 0};
        size_t hash = 0;
    };

    // Empties the list, which from then on reads as a new one (serial).
    void Clear();
    uint64_t serial() const { return serial_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    const Command& operator[](size_t i) const { return commands_[i]; }
    const std::vector<Command>& commands() const { return commands_; }
    const Vec2* points(const Command& c) const { return points_.data() + c.firstPoint; }
    const Vec2* uvs(const Command& c) const { return uvs_.data() + c.firstPoint; }
    const int* indices(const Command& c) const { return indices_.data() + c.firstIndex; }

    // Adds a command; `bounds` is computed from its corners (or points),
    // widened by a margin and cut to `clipPx`.
    void Add(Command c, int viewportHeight, const SDL_Rect& clipPx, const Vec2* points = nullptr,
             const Vec2* uvs = nullptr,
             int pointCount = 0, const int* indices = nullptr, int indexCount = 0);

    // Appends `count` commands of `other` from `first` on, as they are
    // (bounds and all): drawing kept from another frame.
    void AppendFrom(const DrawList& other, size_t first, size_t count);
    // The runs appended from one other list since Clear, in the order
    // appended: commands `to`.. of this list are commands `from`.. of the
    // list whose serial is copiedFrom(). Runs from a second list drop them
    // all (copiedFrom() 0): they then tell nothing.
    struct Copied {
        size_t from = 0, to = 0, count = 0;
    };
    const std::vector<Copied>& copies() const { return copies_; }
    uint64_t copiedFrom() const { return copiedFrom_; }

    // Whether command `a` of this list draws exactly what command `b` of
    // `other` draws.
    bool Same(const Command& a, const DrawList& other, const Command& b) const;

private:
    std::vector<Command> commands_;
    std::vector<Vec2> points_, uvs_;
    std::vector<int> indices_;
    uint64_t serial_ = 0;
    std::vector<Copied> copies_;
    uint64_t copiedFrom_ = 0;
    bool copiesMixed_ = false;
};

// Where the picture drawn from `after` can differ from the one drawn from
// `before`: the pixels of every command one list has and the other lacks,
// matched in order (the longest run of commands the two share stays; what
// is left of either side changed). A pixel outside every rectangle is drawn
// by the same commands in the same order in both frames, so it is the same.
// The rectangles are merged into at most `most`. Past `mostEdits` edits
// the search stops and every command between the start and the end the two
// share counts as changed: coarser, still exact. When `after` holds runs
// copied from `before` (a frame that kept what did not change), those runs
// are matched as they stand and only what lies between them is searched.
// Returns false when the caller must repaint all instead.
bool Changes(const DrawList& before, const DrawList& after, std::vector<SDL_Rect>& out, size_t most = 8,
             int mostEdits = 256);

// Merges rectangles that overlap or lie close, then the cheapest pairs,
// until at most `most` remain. Empty ones are dropped.
void MergeRects(std::vector<SDL_Rect>& rects, size_t most);
// Pairs of rectangles MergeRects has weighed since the start, for checks.
uint64_t MergeCostsWorkedOut();
// The parts of `a` outside `b` (up to four rectangles), appended to `out`.
void SubtractRect(const SDL_Rect& a, const SDL_Rect& b, std::vector<SDL_Rect>& out);
// Cuts the rectangles so that no two overlap, covering the same pixels:
// each keeps what no earlier one covers. Where that would make more than
// `most` pieces they are left as they are (a pixel painted twice is only
// wasted work).
void SplitOverlaps(std::vector<SDL_Rect>& rects, size_t most = 256);

}  // namespace engine
