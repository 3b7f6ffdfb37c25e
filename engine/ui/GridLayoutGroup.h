#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places children in cells of one size, row by row (or column by column),
// starting from a corner; the number of columns or rows may be fixed.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 s);
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 s);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void SetLayout(int axis, bool force) override;
    bool ControlsChildSize(int /*axis*/) const override { return true; }  // every cell has the cell size

    // LayoutGroup's fields and "cellSize", "spacing" ([x, y]), "startCorner",
    // "startAxis", "constraint", "constraintCount".
    bool SetField(const std::string& name, const FieldValue& value) override;

protected:
    LayoutSizes Calculate(int axis) const override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
