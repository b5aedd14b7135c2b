/*
 * Lets a caller drive a group of calendar views through the single AbstractCalendarView interface,
 * without knowing how many there are. The caller fills the public list and then uses the object
 * like one view. Views should be added before the state is sent out, because a view added later is
 * not brought up to date.
 */
#pragma once

#include "challenge/screen/AbstractCalendarView.h"

#include <vector>

namespace Calendar {

// Several views that show one state: every call goes to each of them in order; the two questions are
// answered by the first.
class ViewCollection : public AbstractCalendarView {
public:
    // Raw pointers that are not deleted here: their owner must keep the views alive while they are
    // listed. The order matters, since the first entry answers the questions.
    std::vector<AbstractCalendarView*> collection;

    void ShowMainPanel(bool isCalendar) override;
    void InitView() override;
    void HideAllCells() override;
    void CellObjSetActive(int index, bool isActive) override;
    void CellViewHideComponents(int index) override;
    void CellViewSetDate(int index, int data) override;
    void CellViewSetActiveCell(int index, bool isActive) override;
    void CellViewShowDouble(int index) override;
    void CellViewShowSilverMedal(int index) override;
    void CellViewShowGoldMedal(int index) override;
    void CellViewAnimateSilverMedal(int index) override;
    void CellViewAnimateGoldMedal(int index) override;
    void CellViewShowHalo(int index) override;
    // Raise "CellViewIsActiveCell error" / "CellViewGetDate error" without views.
    bool CellViewIsActiveCell(int index) const override;
    int CellViewGetDate(int index) const override;
    void ShowMonthYear(const std::string& info) override;
    void ShowArrows(bool isPrev, bool isNext) override;
    void ShowRankingPanel(const std::string& name, bool isMonthRanking, std::shared_ptr<Platform::Texture> medalSpr,
                          const std::string& rankText, const std::string& progressText) override;
    void ShowRankNeed(bool isActive, const std::string& text) override;
    void InitTournamentManager(std::function<void()> onChalengeBack, std::function<void()> onChalengePlay,
                               bool hasMedal) override;
    void InitTournamentRecord() override;
};

} // namespace Calendar
