/*
 * Repeats each calendar view command on the views in the collection, in list order and with the
 * same arguments, so that several layouts show the same state. Nothing is cached here: the two
 * questions go straight to the first view, whose answer stands for the rest. That holds as long as
 * the views are changed through this class and not one by one. With no views the commands do
 * nothing, while the questions throw.
 */
#include "challenge/screen/ViewCollection.h"

#include "platform/ContractError.h"

namespace Calendar {

void ViewCollection::ShowMainPanel(bool isCalendar) {
    // The pointers are used without a test, here and in the other loops, so the collection must
    // hold live, non-null views.
    for (AbstractCalendarView* view : collection) {
        view->ShowMainPanel(isCalendar);
    }
}

void ViewCollection::InitView() {
    for (AbstractCalendarView* view : collection) {
        view->InitView();
    }
}

void ViewCollection::HideAllCells() {
    for (AbstractCalendarView* view : collection) {
        view->HideAllCells();
    }
}

void ViewCollection::CellObjSetActive(int index, bool isActive) {
    for (AbstractCalendarView* view : collection) {
        view->CellObjSetActive(index, isActive);
    }
}

void ViewCollection::CellViewHideComponents(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewHideComponents(index);
    }
}

// The index is passed on unchanged, so a given number has to mean the same cell in each view.
void ViewCollection::CellViewSetDate(int index, int data) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewSetDate(index, data);
    }
}

void ViewCollection::CellViewSetActiveCell(int index, bool isActive) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewSetActiveCell(index, isActive);
    }
}

void ViewCollection::CellViewShowDouble(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewShowDouble(index);
    }
}

void ViewCollection::CellViewShowSilverMedal(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewShowSilverMedal(index);
    }
}

void ViewCollection::CellViewShowGoldMedal(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewShowGoldMedal(index);
    }
}

void ViewCollection::CellViewAnimateSilverMedal(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewAnimateSilverMedal(index);
    }
}

void ViewCollection::CellViewAnimateGoldMedal(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewAnimateGoldMedal(index);
    }
}

void ViewCollection::CellViewShowHalo(int index) {
    for (AbstractCalendarView* view : collection) {
        view->CellViewShowHalo(index);
    }
}

void ViewCollection::ShowMonthYear(const std::string& info) {
    for (AbstractCalendarView* view : collection) {
        view->ShowMonthYear(info);
    }
}

void ViewCollection::ShowArrows(bool isPrev, bool isNext) {
    for (AbstractCalendarView* view : collection) {
        view->ShowArrows(isPrev, isNext);
    }
}

void ViewCollection::ShowRankingPanel(const std::string& name, bool isMonthRanking, std::shared_ptr<Platform::Texture> medalSpr,
                                      const std::string& rankText, const std::string& progressText) {
    for (AbstractCalendarView* view : collection) {
        // Each view receives its own copy of the shared pointer, so one texture serves all of
        // them.
        view->ShowRankingPanel(name, isMonthRanking, medalSpr, rankText, progressText);
    }
}

void ViewCollection::ShowRankNeed(bool isActive, const std::string& text) {
    for (AbstractCalendarView* view : collection) {
        view->ShowRankNeed(isActive, text);
    }
}

void ViewCollection::InitTournamentManager(std::function<void()> onChalengeBack,
                                           std::function<void()> onChalengePlay, bool hasMedal) {
    for (AbstractCalendarView* view : collection) {
        // The callbacks are passed as copies. Moving them would leave the views after the first
        // with empty ones.
        view->InitTournamentManager(onChalengeBack, onChalengePlay, hasMedal);
    }
}

void ViewCollection::InitTournamentRecord() {
    for (AbstractCalendarView* view : collection) {
        view->InitTournamentRecord();
    }
}

bool ViewCollection::CellViewIsActiveCell(int index) const {
    // Calling front() on an empty vector is undefined behaviour, so the missing view is reported
    // as an error instead.
    if (collection.empty()) {
        throw Platform::ContractError("CellViewIsActiveCell error");
    }
    return collection.front()->CellViewIsActiveCell(index);
}

int ViewCollection::CellViewGetDate(int index) const {
    if (collection.empty()) {
        throw Platform::ContractError("CellViewGetDate error");
    }
    return collection.front()->CellViewGetDate(index);
}

} // namespace Calendar
