#pragma once
// Fashion design: each garment has a series of designs that the player
// unlocks one at a time. An attempt stakes diamonds, runs on a wall-clock
// timer (it goes on while the game is closed), and once its time is over the
// player claims the result, which succeeds with a computed chance: a success
// unlocks the design and its higher price, a failure raises the chance of
// the next attempt. One attempt runs at a time.
//
// The fashion tab page carries the game's FashionLogic, and its design
// sub-page uses that one. Should more than one be live, all share one
// bookkeeping of the running attempt (its
// position in the design list, its one wall-clock timer, whether its finish
// was announced): an attempt started through one is seen by the others at
// once, is timed once, announces its finish once and is claimed once. The
// timer goes when the last instance goes.
//
// Global index: position in the data store's design list (all garments, in
// table order). Local index: position among one garment's designs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class FashionDesignData;

class FashionLogic : public engine::Behaviour {
public:
    // What the design-result popup is given once an attempt is resolved.
    using ResultPresenter = std::function<void(bool isSuccess, FashionDesignData& design, FashionLogic& logic)>;

    bool BeginDesign(int32_t fashionId, int32_t globalIndex);
    void AdjustDesignDiamond(int32_t fashionId, int32_t designIndex, int32_t delta);
    void CalculateDesignParameters(FashionDesignData& design);
    void ClaimDesignResult();
    void OnDesignComplete();
    void OnDesignUpdate(double remainingTime);
    void RestartDesignTimer(FashionDesignData& design);
    void StopFashionTimer();
    void RestoreInProgressDesign();

    bool IsDesigning();
    bool HasDesignFinished();
    int32_t GetDesigningFashionId();
    int32_t GetDesigningIndex();
    int32_t GetCompletedDesignFashionId();
    std::vector<FashionDesignData*> GetFashionDesignsByFashionId(int32_t fashionId);
    int32_t GetGlobalIndex(const FashionDesignData& design);
    int32_t GetUnlockedDesignsCountByFashionId(int32_t fashionId);
    int32_t GetTotalDesignsCountByFashionId(int32_t fashionId);
    int32_t GetFirstUnlockedDesignIndexByFashionId(int32_t fashionId);
    int32_t UpdateCurrentDesignIndex(int32_t fashionId);
    int32_t GetFailureCountForDesign(const FashionDesignData& design);
    float GetCurrentDesignPrice(int32_t fashionId);
    float GetNextDesignPrice(int32_t fashionId, int32_t currentDesignIndex);
    void ResetDesignFailureCount(const FashionDesignData& design);
    void PublicResetFailureCountForFashionType(int32_t fashionId);

    // The running attempt's wall-clock timer, −1 when none.
    int32_t FashionTimerId() const;

    // Stops the design timer of every instance and forgets the running
    // attempt (the records are not touched): a cancelled attempt can no
    // longer complete.
    static void StopAllFashionTimers();
    // The fashion pages install the result popup here; without one a
    // resolved attempt shows nothing.
    static void SetResultPresenter(ResultPresenter presenter);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Book;
    static std::weak_ptr<Book>& SharedBook();
    static std::shared_ptr<Book> JoinBook(FashionLogic* member);
    static void DispatchComplete(const std::weak_ptr<Book>& book);
    static void DispatchUpdate(const std::weak_ptr<Book>& book, double remaining);

    FashionDesignData* Designing();
    void StartDesignTimer(const FashionDesignData& design, double seconds, const char* namePattern);
    void SaveAndNotify();

    std::shared_ptr<Book> book_;
    static inline ResultPresenter resultPresenter_;
};
