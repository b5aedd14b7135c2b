/*
 * The drawing surface of the calendar screen as a purely abstract interface, so the code driving
 * it needs no concrete widgets. It covers the panels, the day cells, the month heading with its
 * arrows, and the ranking texts. Cells are addressed by index, and their date and active state can
 * also be read back through it.
 */
#pragma once

#include "platform/Texture.h"

#include <functional>
#include <memory>
#include <string>

namespace Calendar {

// What the calendar screen draws into; cell operations take the cell index (row by row from Monday).
class AbstractCalendarView {
public:
    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~AbstractCalendarView() = default;

    virtual void ShowMainPanel(bool isCalendar) = 0;
    virtual void InitView() = 0;
    virtual void HideAllCells() = 0;
    virtual void CellObjSetActive(int index, bool isActive) = 0;
    virtual void CellViewHideComponents(int index) = 0;
    virtual void CellViewSetDate(int index, int data) = 0;
    virtual void CellViewSetActiveCell(int index, bool isActive) = 0;
    virtual void CellViewShowDouble(int index) = 0;
    virtual void CellViewShowSilverMedal(int index) = 0;
    virtual void CellViewShowGoldMedal(int index) = 0;
    virtual void CellViewAnimateSilverMedal(int index) = 0;
    virtual void CellViewAnimateGoldMedal(int index) = 0;
    virtual void CellViewShowHalo(int index) = 0;
    virtual bool CellViewIsActiveCell(int index) const = 0;
    virtual int CellViewGetDate(int index) const = 0;
    virtual void ShowMonthYear(const std::string& info) = 0;
    virtual void ShowArrows(bool isPrev, bool isNext) = 0;
    // The texture comes as a shared pointer, so an implementation can keep it beyond the call.
    virtual void ShowRankingPanel(const std::string& name, bool isMonthRanking,
                                  std::shared_ptr<Platform::Texture> medalSpr, const std::string& rankText,
                                  const std::string& progressText) = 0;
    virtual void ShowRankNeed(bool isActive, const std::string& text) = 0;
    // The callbacks are passed by value and may be stored; whatever they capture must live as long
    // as they can be called.
    virtual void InitTournamentManager(std::function<void()> onChalengeBack, std::function<void()> onChalengePlay,
                                       bool hasMedal) = 0;
    virtual void InitTournamentRecord() = 0;
};

} // namespace Calendar
