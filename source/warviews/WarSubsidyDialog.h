// The offer of war subsidies from the diplomacy tab: a share of the player's estimated monthly income set with a
// slider and a duration of 6 to 60 months; agreeing posts the subsidies as a diplomatic action.
#pragma once

#include <memory>

#include "core/FixedPoint.h"
#include "dialogs/Dialog.h"
#include "gui/GuiMemberCallback.h"

class CView;
class CWarSubsidyAction;

class CWarSubsidyDialog : public CDialog
{
public:
	static constexpr int MIN_MONTHS = 6;
	static constexpr int MAX_MONTHS = 60;
	static constexpr int START_MONTHS = 12;

	// Works on its own copy of the action; the dialog lasts while the opening view is visible.
	CWarSubsidyDialog(CViewContext& context, const CWarSubsidyAction& action, CView& view);
	~CWarSubsidyDialog() override;

	// The amount follows the slider and the income; the copy of the action goes once the dialog is done.
	void AdvanceFrame() override;
	// Posts the action with today's date, the amount and the months, unless the amount is below 0.
	void OnAgree() override;
	bool IsValid() const override;

	void OnIncreaseDuration();
	void OnDecreaseDuration();

	CFixedPoint GetAmount() const { return m_Amount; }
	int GetMonths() const { return m_Months; }

private:
	void UpdateAmount();
	void UpdateDuration();
	CGuiControl* FindControl(const char* name) const;

	std::unique_ptr<CWarSubsidyAction> m_Action;
	CGuiMemberCallback<CWarSubsidyDialog> m_IncreaseCallback;
	CGuiMemberCallback<CWarSubsidyDialog> m_DecreaseCallback;
	CFixedPoint m_Amount;
	int m_Months = START_MONTHS;
	CView& m_View;
};
