/*
 * Lays children out in a grid of equal cells. Calculate reports the size the grid asks for on an
 * axis, and SetLayout then places the children. The horizontal pass sets widths only; the vertical
 * pass sets both positions, since the column count can depend on the final width and the row count
 * on the final height. The property setters mark the layout for another run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {
// Division rounded up, for the rows needed by a number of children: 7 children in 3 columns give
// (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::SetCellSize(Vec2 s) {
    cellSize_ = s;
    MarkLayoutOf(this);
}
void GridLayoutGroup::SetSpacing(Vec2 s) {
    spacing_ = s;
    MarkLayoutOf(this);
}
void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    MarkLayoutOf(this);
}
void GridLayoutGroup::SetStartAxis(StartAxis a) {
    startAxis_ = a;
    MarkLayoutOf(this);
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    MarkLayoutOf(this);
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // At least 1, because SetLayout can use this count as the divisor that turns a child's index
    // into its cell.
    constraintCount_ = std::max(1, n);
    MarkLayoutOf(this);
}

LayoutSizes GridLayoutGroup::Calculate(int axis) const {
    int count = static_cast<int>(RectChildren().size());
    if (axis == 0) {
        int minCols = 0, prefCols = 0;
        if (constraint_ == Constraint::FixedColumnCount) {
            minCols = prefCols = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minCols = prefCols = CeilDiv(count, constraintCount_);
        } else {
            // With no fixed count the grid can shrink to one column and prefers a roughly square
            // shape: 7 children have a root of about 2.65, so 3 columns.
            minCols = 1;
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        }
        // Each column brings one spacing, and the one after the last column is taken off: 3
        // columns of 100 with spacing 10 give 330 - 10 = 320, plus the padding.
        auto width = [&](int cols) {
            return padding().horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(cols) - spacing_.x;
        };
        return {width(minCols), width(prefCols), -1};
    }
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // The height follows from the width the rect has now, so the horizontal layout must be
        // settled before this is asked. A missing rect counts as width 0, which normally ends up
        // as one column.
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0;
        // One spacing is added to the width because the last column needs none after it. Without
        // padding, a width of 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3
        // columns. The 0.001 keeps float rounding from losing a column that fits exactly.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    float h = padding().vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    return {h, h, -1};
}

void GridLayoutGroup::SetLayout(int axis, bool force) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = RectChildren();
    int count = static_cast<int>(children.size());
    // The clamps below use the child count as an upper bound, which must not be less than 1.
    if (count == 0) return;
    if (axis == 0) {
        // Widths now, so that layouts inside the cells see them; positions
        // once the height is settled too (the cell counts may depend on it).
        for (RectTransform* c : children) SetChildSizeAlongAxis(c, 0, cellSize_.x, force);
        return;
    }
    Rect r = rt->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // When the children don't fill the first row, the row count stays 1.
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((r.width - padding().horizontal() + spacing_.x + 0.001f) /
                                                                   (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                                                   (cellSize_.y + spacing_.y))));
    }
    // Splits the enum into two flags, the right side in the low bit and the bottom in the next:
    // LowerLeft is 2, so cornerX is 0 and cornerY is 1. The order of the enum's values must keep
    // to this.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // perMainAxis is how many cells are filled before the next line starts. The actual counts
    // cover only cells in use, so 2 children in a grid of 3 fixed columns are aligned as a block 2
    // columns wide.
    if (startAxis_ == StartAxis::Horizontal) {
        perMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, perMainAxis));
    }
    // The block's size without padding: n cells and the n - 1 gaps between them.
    Vec2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                  static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling by rows, and in
        // column 1, row 2 when filling by columns.
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Starting from the right or the bottom mirrors the cell within the used block: of 3
        // columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* c = children[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x, force);
        SetChildAlongAxis(c, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y, force);
    }
}

bool GridLayoutGroup::SetField(const std::string& name, const FieldValue& v) {
    // The names stand in the same order as the values of their enums, so a change to one list
    // needs the same change in the other.
    static const std::string_view kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static const std::string_view kAxes[] = {"Horizontal", "Vertical"};
    static const std::string_view kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    if (name == "cellSize" || name == "spacing") {
        if (!IsVecField(v)) return false;
        (name == "cellSize" ? cellSize_ : spacing_) = v.AsVec2(name == "cellSize" ? cellSize_ : spacing_);
        return true;
    }
    if (name == "startCorner") return ReadEnum(v, kCorners, startCorner_);
    if (name == "startAxis") return ReadEnum(v, kAxes, startAxis_);
    if (name == "constraint") return ReadEnum(v, kConstraints, constraint_);
    if (name == "constraintCount") {
        if (!IsNumberField(v)) return false;
        // The same lower bound of 1 as in SetConstraintCount.
        constraintCount_ = std::max(1, v.AsInt());
        return true;
    }
    return LayoutGroup::SetField(name, v);
}

}  // namespace engine
