/*
 * Keeps the open view in step with the war and the offer, and turns the offer into a diplomatic
 * command. Update first drops what the offer can no longer hold, then redraws the description, the
 * likely answer and the buttons, and lets the entries refresh last. The description and the answer
 * are cached by their text and their cost, because Update runs every frame and both are laborious
 * to rebuild. The trial for the likely answer and the action that is sent both come from
 * MakeAction, so the answer is judged on the same offer that goes out.
 */
#include "warviews/PeaceView.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "warviews/PeaceConfirmDialog.h"
#include "warviews/PeaceEntry.h"
#include "warviews/PeaceViewRules.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// The height the description is laid out in before it is cut into lines.
	constexpr int PEACE_DESCRIPTION_HEIGHT = 2000;
}

void CPeaceView::Update()
{
	CWar* war = GetWar();
	// The war can end while the view is open, for instance through another peace, and there is
	// then nothing left to negotiate.
	if (war == nullptr)
		ReturnToMap();
	else
	{
		// The first step works with a demand. Coming back from the offer terms leaves the offer
		// the other way round, so it is turned here.
		if (m_PrePeaceWindow != nullptr && m_PrePeaceWindow->IsVisible() && !m_Offer.IsDemand())
			m_Offer.SetDemand(true);
		// The participants are set before the terms are checked, described and priced below.
		m_Offer.SetParticipants(GetPlayer(), m_Opponent);
		DropProvincesNotGiven();
		ShowDescription();
		UpdateAcceptance();
		UpdateButtons();
		// A concession that no longer stands by itself is withdrawn, and the icons are redrawn
		// because the one for the other terms depends on it. The description follows at the next
		// Update.
		if (m_Offer.IsConcede() && !m_Offer.IsWhitePeace(true))
		{
			m_Offer.SetConcede(false);
			UpdateTermIcons();
		}
	}
	// Comes last so that the entries see the offer after all the changes above.
	for (CPeaceEntry* entry : m_Entries)
		entry->Refresh();
}

void CPeaceView::DropProvincesNotGiven()
{
	// Most of the work is skipped when nothing was dropped. Otherwise the locks are set anew as
	// well as the ticks, since losing a capital can free its owner's other provinces.
	if (m_Offer.RemoveProvincesNotGiven().empty())
		return;
	UpdateProvinceLocks();
	for (CPeaceEntry* entry : m_Entries)
		entry->UpdateCheck();
	UpdateTermIcons();
}

void CPeaceView::UpdateButtons()
{
	const CCountryTag payer = GetGiver();
	const CCountry* country = payer.IsValid() ? payer.GetCountry() : nullptr;
	const int totalCost = m_Offer.GetTotalCost(false);
	if (m_PeaceWindow != nullptr)
	{
		// The treasury is held in thousandths and the offer in whole units, and 25 is the smallest
		// step of the button. With 50 offered the payer needs at least 75, that is 75000 raw.
		const bool canPay = country != nullptr && country->GetTreasury().GetRaw() >= (m_Offer.GetTreasury() + 25) * 1000;
		SetButtonEnabled(FindElement(*m_PeaceWindow, "inccash"), canPay && totalCost <= 100);
		SetElementText(FindElement(*m_PeaceWindow, "cash"), IntToString(m_Offer.GetTreasury()));
		SetElementText(FindElement(*m_PeaceWindow, "offer_score"), IntToString(totalCost));
		const CWar* war = GetWar();
		SetElementText(FindElement(*m_PeaceWindow, "warscore"), IntToString(war != nullptr ? war->GetWarScore(GetPlayer(), m_Opponent) : 0) + "%");
		// An offer without terms cannot be sent from this step; white peace has its own button in
		// the first one.
		SetButtonEnabled(FindElement(*m_PeaceWindow, "send"), !m_Offer.IsWhitePeace(false));
	}
	if (m_PrePeaceWindow != nullptr)
	{
		const CWar* war = GetWar();
		SetButtonEnabled(FindElement(*m_PrePeaceWindow, "annex_button"), PeaceViewCanAnnex(GetPlayer(), m_Opponent));
		SetButtonEnabled(FindElement(*m_PrePeaceWindow, "whitepeace_button"), war != nullptr && war->CanWhitePeace(GetPlayer(), m_Opponent));
	}
}

void CPeaceView::ShowDescription()
{
	const std::string description = m_Offer.GetDescription(GetReceiver(), GetGiver(), true) + PeaceSummaryNotes(m_Offer);
	auto* list = m_PeaceWindow != nullptr ? dynamic_cast<CListBox*>(FindElement(*m_PeaceWindow, "desc")) : nullptr;
	// Without a list the text is not remembered, so it is still drawn once a list exists.
	if (description == m_LastDescription || list == nullptr)
		return;
	m_LastDescription = description;
	list->DeleteAllItems();
	// The first row is created before any text is wrapped, because its \"text\" element supplies
	// the font and width that decide where the lines break.
	auto* line = new CWindowHandle(m_Context.GetGui(), m_Context.GetGuiParent(), "peace_text");
	list->AddItem(line, false);
	CGuiObject* text = line->GetWindow() != nullptr ? FindElement(*line->GetWindow(), "text") : nullptr;
	std::string fontName;
	int width = 0;
	if (text == nullptr || !GetTextBoxMetrics(text, fontName, width))
		return;
	// Declared before the editor, which keeps no text box on screen here and serves only to wrap
	// the description.
	std::string clipboard;
	CTextEditor editor(&clipboard, dynamic_cast<CFont*>(m_Context.GetGui().GetGraphics().GetFont(fontName)));
	editor.SetMultiLine(true);
	editor.SetSize(width, PEACE_DESCRIPTION_HEIGHT);
	editor.SetText(description);
	const std::vector<SWrappedLine>& lines = editor.GetLines();
	// The row for the current line already exists when the loop body starts, and the next one is
	// made only if another line follows. Three lines thus give the first row and two more, with no
	// empty row at the end.
	for (std::size_t index = 0; index < lines.size(); ++index)
	{
		// A row shows one line: the break that ends it is the row's own end.
		std::string shown = lines[index].text;
		if (shown.ends_with('\n'))
			shown.pop_back();
		SetElementText(FindElement(*line->GetWindow(), "text"), shown);
		if (index + 1 == lines.size())
			break;
		line = new CWindowHandle(m_Context.GetGui(), m_Context.GetGuiParent(), "peace_text");
		list->AddItem(line, false);
		if (line->GetWindow() == nullptr)
			break;
	}
	list->Refresh();
}

// The trial action is built only when the total cost differs from the last one estimated. Open and
// EnterTerms reset that value to force a new answer.
void CPeaceView::UpdateAcceptance()
{
	const int cost = m_Offer.GetTotalCost(false);
	if (cost == m_LastEstimatedCost)
		return;
	const std::unique_ptr<CRequestPeaceAction> trial = MakeAction();
	if (m_PeaceWindow != nullptr)
		SetElementText(FindElement(*m_PeaceWindow, "acceptance"), PeaceAcceptanceText(*trial));
	m_LastEstimatedCost = cost;
}

std::unique_ptr<CRequestPeaceAction> CPeaceView::MakeAction() const
{
	return std::make_unique<CRequestPeaceAction>(GetPlayer(), m_Opponent, m_Offer, CGameState::GetInstance()->GetDate());
}

// The view closes as soon as the command is posted and does not wait for the opponent's answer.
void CPeaceView::SendOffer()
{
	const std::unique_ptr<CRequestPeaceAction> action = MakeAction();
	m_Context.PostCommand(action->MakeCommand());
	ReturnToMap();
}

void CPeaceView::OnSend()
{
	SendOffer();
}

void CPeaceView::OnAnnex()
{
	// Annexing takes from the opponent, so the offer must be a demand whatever direction it had.
	m_Offer.SetDemand(true);
	m_Offer.SetAnnex(true);
	SendOffer();
}

// Nothing is sent here: the dialog gets the view and the player has to confirm there first.
void CPeaceView::OnWhitePeace()
{
	m_Context.AddPopup(std::make_unique<CPeaceConfirmDialog>(m_Context, *this));
}
