/*
 * Keeps one diplomatic request as a small icon window with the request's dialog hidden behind it.
 * The constructor derives the blink and expiry dates from the game date, and Update compares them
 * with the current date at each call. A click moves the dialog to the popups, a right click or the
 * expiry answers it here, and the entry then reports through Update that its owner should drop it.
 */
#include "dialogs/DiploMessageEntry.h"

#include <cmath>

#include "country/Country.h"
#include "dialogs/DiplomacyDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

namespace
{
const char* const DIPLO_ENTRY_WINDOW = "diplomessageicon_entry_window";
const char* const DIPLO_BUTTON = "diplomessageicon_button";
const char* const DIPLO_FLAG = "flag_small";
const char* const DIPLO_SCOPE = "diplo_message";
constexpr int DIPLO_BLINK_PHASES = 5;
}

CDiploMessageEntry::CDiploMessageEntry(CViewContext& context, std::unique_ptr<CDiplomacyDialog> dialog, int kind,
	const CCountryTag& sender)
	: m_Context(context)
	, m_Dialog(std::move(dialog))
	, m_Kind(kind)
	, m_Sender(sender)
	, m_Created(CGameState::GetInstance()->GetDate())
	, m_BlinkFrom(m_Created)
	, m_Expires(m_Created)
	, m_Listener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CDiploMessageEntry::OnClick,
		  &CDiploMessageEntry::OnRightClick)
{
	// Both dates start as copies of the creation date: 576 hours are 24 days and 744 hours are 31,
	// which leaves seven days of blinking.
	m_BlinkFrom.AddHours(BLINK_HOURS);
	m_Expires.AddHours(EXPIRY_HOURS);
	m_Window = context.GetGui().CreateWindow(DIPLO_ENTRY_WINDOW, context.GetGuiParent());
	if (m_Window != nullptr)
	{
		if (auto* button = GetButton())
		{
			button->SetFrame(GetButtonFrame(kind));
			button->Connect(&m_Listener);
		}
		CViewContext::SetFlagElement(m_Window->Find(GUI_KIND_ICON, DIPLO_FLAG), sender.GetIndex());
		m_Window->Hide();
		m_Window->SetTypeNameOverride(DIPLO_SCOPE);
	}
	if (m_Dialog != nullptr)
		m_Dialog->Hide();
}

CDiploMessageEntry::~CDiploMessageEntry()
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		m_Window->Release();
	}
}

CGuiButton* CDiploMessageEntry::GetButton() const
{
	return m_Window != nullptr ? dynamic_cast<CGuiButton*>(m_Window->FindChild(DIPLO_BUTTON)) : nullptr;
}

// Kinds without a case of their own, such as KIND_PEACE and KIND_PROVINCE_SALE, share frame 1.
int CDiploMessageEntry::GetButtonFrame(int kind)
{
	switch (kind)
	{
	case KIND_COALITION:
	case KIND_COALITION_PROMOTE:
		return 2;
	case KIND_ASK_ACCESS:
		return 3;
	case KIND_OFFER_ACCESS:
		return 4;
	case KIND_EXPEDITIONARY_FORCE:
		return 5;
	case KIND_CALL:
		return 6;
	default:
		return 1;
	}
}

bool CDiploMessageEntry::Update(double seconds)
{
	if (m_Done)
		return false;
	const CDate now = CGameState::GetInstance()->GetDate();
	// Both bounds are strict, so exactly on either date the entry just stays. An entry not yet
	// placed does not blink, but it still expires below.
	if (m_Placed && m_BlinkFrom < now && now < m_Expires)
	{
		// Counts tenths of a second in rounds of five, so the button is dim for one tenth in each
		// half second: 2.5 seconds give 25 and phase 0, dim, while 2.34 give 23 and phase 3, fully
		// opaque.
		const int phase = static_cast<int>(std::trunc(seconds * 10.0)) % DIPLO_BLINK_PHASES;
		m_Alpha = phase == 0 ? DIM_ALPHA : 1.0f;
		if (CGuiButton* button = GetButton())
			button->SetAlpha(m_Alpha);
		return true;
	}
	if (now > m_Expires)
	{
		// m_Done is not set on this path, so the caller has to drop the entry on false; another
		// Update would call Lapse again.
		if (m_Dialog != nullptr)
			m_Dialog->Lapse();
		return false;
	}
	return true;
}

void CDiploMessageEntry::OnClick(CGuiObject* control)
{
	(void)control;
	if (m_Dialog != nullptr)
	{
		// Showing and raising come before the move, because m_Dialog is not to be used once it has
		// been handed over.
		m_Dialog->Show();
		m_Dialog->BringToFront();
		m_Context.AddPopup(std::move(m_Dialog));
	}
	// The entry is only marked here, as its own callback is still running; the next Update returns
	// false for it.
	m_Done = true;
}

void CDiploMessageEntry::OnRightClick(CGuiObject* control)
{
	(void)control;
	if (m_Dialog != nullptr)
		m_Dialog->AnswerByDefault();
	m_Done = true;
}

std::string CDiploMessageEntry::GetTypeText() const
{
	// An empty result, as for KIND_EXPEDITIONARY_FORCE, makes GetTooltipText return an empty text
	// too.
	switch (m_Kind)
	{
	case 1:
		return Localise("ICON_RM");
	case KIND_PEACE:
	case KIND_PEACE_FROM_LEADER:
		return Localise("ICON_PEACE");
	case KIND_COALITION:
	{
		const CCountry* sender = m_Sender.GetCountry();
		const CCoalition* coalition = sender != nullptr ? sender->GetCoalition() : nullptr;
		// Only a sender who leads its coalition gets the first text; a sender without a country or
		// a coalition falls to the joining text.
		const bool leads = coalition != nullptr && coalition->GetLeader() == m_Sender;
		return Localise(leads ? "ICON_COALITION" : "ICON_COALITION_JOIN");
	}
	case 4:
		return Localise("ICON_ANNEX");
	case 5:
		return Localise("ICON_VASSAL");
	case KIND_ASK_ACCESS:
		return Localise("ICON_ASKMIL");
	case KIND_OFFER_ACCESS:
		return Localise("ICON_OFFACC");
	case KIND_CALL:
		return Localise("ICON_CALLALLY");
	case KIND_PROVINCE_SALE:
		return Localise("ICON_PROVSALE");
	case KIND_REPAY_LOAN:
		return Localise("ICON_REPAYLOAN");
	case KIND_COALITION_PROMOTE:
		return Localise("COALITION_PROMOTE_TYPE");
	default:
		return {};
	}
}

std::string CDiploMessageEntry::GetTooltipText() const
{
	const std::string type = GetTypeText();
	if (type.empty())
		return {};
	const std::string date = DateToLongText(m_Expires);
	// When the player is the sender of a loan entry, the text without a nation is used, since the
	// name would be the player's own.
	if (m_Kind == KIND_REPAY_LOAN && m_Sender == CGameState::GetInstance()->GetPlayerTag())
		return Localise2("DIPLOICON_TIP_NONATION", "TYPE", type, "DATE", date);
	return Localise3("DIPLOICON_TIP", "TYPE", type, "NATION", m_Sender.GetName(), "DATE", date);
}
