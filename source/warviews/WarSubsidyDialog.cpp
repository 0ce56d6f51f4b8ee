/*
 * Lets the player set a monthly share of income and a duration, then posts the subsidy as a
 * command. The dialog works on its own clone of the action. The amount is read from the slider
 * each frame, the duration changes through the two buttons, and both reach the action when the
 * player agrees.
 */
#include "warviews/WarSubsidyDialog.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/WarSubsidyAction.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiControl.h"
#include "gui/Scrollbar.h"
#include "panels/View.h"
#include "rules/Localise.h"

#include <cmath>

namespace
{
	constexpr int SUBSIDY_MONTH_STEP = 6;
}

CWarSubsidyDialog::CWarSubsidyDialog(CViewContext& context, const CWarSubsidyAction& action, CView& view)
	: CDialog(context, "WarSubsidyDialog")
	, m_Action(static_cast<CWarSubsidyAction*>(action.Clone().release()))
	, m_IncreaseCallback(this, &CWarSubsidyDialog::OnIncreaseDuration)
	, m_DecreaseCallback(this, &CWarSubsidyDialog::OnDecreaseDuration)
	, m_View(view)
{
	SetLeftShield(m_Action->GetActor());
	SetRightShield(m_Action->GetRecipient());
	UpdateAmount();
	if (CGuiControl* decrease = FindControl("decrease_duration_button"))
		decrease->Connect(&m_DecreaseCallback);
	if (CGuiControl* increase = FindControl("increase_duration_button"))
		increase->Connect(&m_IncreaseCallback);
	UpdateDuration();
}

// The callbacks are members of this dialog and die with it, so the buttons must let go of them
// first.
CWarSubsidyDialog::~CWarSubsidyDialog()
{
	if (CGuiControl* decrease = FindControl("decrease_duration_button"))
		decrease->Disconnect(&m_DecreaseCallback);
	if (CGuiControl* increase = FindControl("increase_duration_button"))
		increase->Disconnect(&m_IncreaseCallback);
}

CGuiControl* CWarSubsidyDialog::FindControl(const char* name) const
{
	return GetWindow() != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)) : nullptr;
}

// With an income of 80 and the slider at 25, the amount is 20. Adding 0.0005, half a raw unit,
// before the floor rounds to the nearest thousandth. A negative income gives a negative amount,
// which is shown as 0 but kept as it is, so OnAgree can refuse it.
void CWarSubsidyDialog::UpdateAmount()
{
	const CCountry* player = CGameState::GetInstance()->GetPlayerTag().GetCountry();
	const auto* slider =
		GetWindow() != nullptr ? dynamic_cast<const CScrollbar*>(FindElement(*GetWindow(), "money_slider")) : nullptr;
	const float base = player != nullptr ? static_cast<float>(player->GetEstimatedMonthlyIncome().GetRaw()) / 1000.0f : 0.0f;
	const float share = slider != nullptr ? slider->GetValue() / 100.0f : 0.0f;
	m_Amount = CFixedPoint::FromRaw(static_cast<std::int32_t>(std::floor((share * base + 0.0005f) * 1000.0f)));
	const float shown = m_Amount < CFixedPoint() ? 0.0f : static_cast<float>(m_Amount.GetRaw()) / 1000.0f;
	if (GetWindow() != nullptr)
		SetElementText(FindElement(*GetWindow(), "money_value"), FloatToStringN(shown, 2));
}

void CWarSubsidyDialog::UpdateDuration()
{
	if (GetWindow() != nullptr)
		SetElementText(FindElement(*GetWindow(), "duration_value"), IntToString(m_Months) + " " + Localise("MONTHS"));
}

// Going past MAX_MONTHS wraps to MIN_MONTHS itself, without carrying the excess over.
void CWarSubsidyDialog::OnIncreaseDuration()
{
	m_Months += SUBSIDY_MONTH_STEP;
	if (m_Months > MAX_MONTHS)
		m_Months = MIN_MONTHS;
	UpdateDuration();
}

void CWarSubsidyDialog::OnDecreaseDuration()
{
	m_Months -= SUBSIDY_MONTH_STEP;
	if (m_Months < MIN_MONTHS)
		m_Months = MAX_MONTHS;
	UpdateDuration();
}

// The dialog stays valid just as long as the view it was opened from is visible.
bool CWarSubsidyDialog::IsValid() const
{
	return m_View.IsVisible();
}

// Drops the action once the dialog is inactive, which is why OnAgree tests it for null.
void CWarSubsidyDialog::AdvanceFrame()
{
	UpdateAmount();
	if (!IsActive())
		m_Action.reset();
}

// Date and terms have to be set before MakeCommand, which builds the command from the action. With
// a negative amount or no action nothing is posted, but the dialog finishes all the same.
void CWarSubsidyDialog::OnAgree()
{
	if (m_Action != nullptr && m_Amount >= CFixedPoint())
	{
		m_Action->SetDate(CGameState::GetInstance()->GetDate());
		m_Action->SetTerms(m_Amount, m_Months);
		GetContext().PostCommand(m_Action->MakeCommand());
		m_View.Update();
	}
	Finish();
}
