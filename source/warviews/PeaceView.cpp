/*
 * Runs the two windows of a peace negotiation and the moves between the first step, the terms step
 * and the map. SetOpponent has to come before Open, since it stores the opponent and empties the
 * one offer that both steps, the tooltips and the map colours read. EnterTerms then fixes the
 * direction of that offer, chooses a tab and turns the peace map mode on, and Close hides both
 * windows and turns it off again. The windows can be torn down and rebuilt on a reload, so
 * pointers into them are dropped together with them.
 */
#include "warviews/PeaceView.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "warviews/ColorPeaceMap.h"
#include "warviews/PeaceEntry.h"
#include "warviews/PeaceViewRules.h"

namespace
{
	// The control's clicks go to the callback; its tooltip comes from its type in the interface file.
	void ConnectPeaceControl(const CFixedWindow* window, const char* name, CGuiEventHandler& callback)
	{
		// A missing window, a missing element or an element that is no control is skipped, so an
		// interface file without one of the names leaves that button unbound.
		if (auto* control = window != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*window, name)) : nullptr)
			control->Connect(&callback);
	}
}

// Callbacks built with a single handler serve one button each and pass no element. The sort and
// category callbacks are shared by several buttons, so they use the slot whose handler receives
// the clicked element and can tell them apart.
CPeaceView::CPeaceView(CViewContext& context)
	: CFileReloadListener("interface/warpeace.gui")
	, m_Context(context)
	, m_ResetCallback(this, &CPeaceView::OnReset)
	, m_SortCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CPeaceView::OnSort)
	, m_CategoryCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CPeaceView::OnTab)
	, m_SendCallback(this, &CPeaceView::OnSend)
	, m_BackCallback(this, &CPeaceView::OnBack)
	, m_CancelCallback(this, &CPeaceView::OnCancel)
	, m_IncreaseMoneyCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CPeaceView::OnIncreaseMoney,
		  &CPeaceView::OnIncreaseMoneyMore)
	, m_DecreaseMoneyCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CPeaceView::OnDecreaseMoney,
		  &CPeaceView::OnDecreaseMoneyMore)
	, m_DemandCallback(this, &CPeaceView::OnDemand)
	, m_OfferCallback(this, &CPeaceView::OnOffer)
	, m_WhitePeaceCallback(this, &CPeaceView::OnWhitePeace)
	, m_AnnexCallback(this, &CPeaceView::OnAnnex)
{
	Build();
	// The windows exist from here on but stay hidden until Open. Close also switches the map mode,
	// so the context must already be usable at this point.
	Close();
}

CPeaceView::~CPeaceView()
{
	ReleaseWindows();
}

// Each pointer is nulled after its release, so the destructor may run this after a reload without
// releasing a window twice.
void CPeaceView::ReleaseWindows()
{
	// The entries go first, because ClearList finds their list box through m_PeaceWindow.
	ClearList();
	for (CFixedWindow** window : {&m_PeaceWindow, &m_PrePeaceWindow})
		if (*window != nullptr)
		{
			(*window)->Hide();
			(*window)->Release();
			*window = nullptr;
		}
	// The selected tab is an element of the released window and would dangle.
	m_SelectedCategory = nullptr;
}

void CPeaceView::Build()
{
	m_PeaceWindow = m_Context.GetGui().CreateWindow("peace_view", m_Context.GetGuiParent());
	m_PrePeaceWindow = m_Context.GetGui().CreateWindow("pre_peace_window", m_Context.GetGuiParent());
	BindPeaceWindow();
	BindPrePeaceWindow();
}

void CPeaceView::BindPeaceWindow()
{
	for (const char* name : {"secede_provinces", "cancel_vassals", "annul_treaties", "release_nations", "treaties"})
		ConnectPeaceControl(m_PeaceWindow, name, m_CategoryCallback);
	for (const char* name : {"sort_text", "sort_cost", "sort_prestige"})
		ConnectPeaceControl(m_PeaceWindow, name, m_SortCallback);
	ConnectPeaceControl(m_PeaceWindow, "send", m_SendCallback);
	ConnectPeaceControl(m_PeaceWindow, "cancel", m_CancelCallback);
	ConnectPeaceControl(m_PeaceWindow, "reset_button", m_ResetCallback);
	ConnectPeaceControl(m_PeaceWindow, "inccash", m_IncreaseMoneyCallback);
	ConnectPeaceControl(m_PeaceWindow, "deccash", m_DecreaseMoneyCallback);
}

void CPeaceView::BindPrePeaceWindow()
{
	ConnectPeaceControl(m_PrePeaceWindow, "annex_button", m_AnnexCallback);
	ConnectPeaceControl(m_PrePeaceWindow, "demand_button", m_DemandCallback);
	ConnectPeaceControl(m_PrePeaceWindow, "whitepeace_button", m_WhitePeaceCallback);
	ConnectPeaceControl(m_PrePeaceWindow, "offer_button", m_OfferCallback);
	ConnectPeaceControl(m_PrePeaceWindow, "cancel_button", m_BackCallback);
}

bool CPeaceView::OnReload()
{
	// The order matters: the old windows go before new ones are created, and Open then fills the
	// new ones with flags and texts. The offer itself is kept, as none of these steps touches it.
	ReleaseWindows();
	Build();
	Open();
	return m_PeaceWindow != nullptr;
}

const CCountryTag& CPeaceView::GetPlayer() const
{
	return m_Context.GetPlayerTag();
}

// The direction is read from the offer and not from m_DemandMode, because Update may turn the
// offer back into a demand while the first step shows.
CCountryTag CPeaceView::GetReceiver() const
{
	return m_Offer.IsDemand() ? GetPlayer() : m_Opponent;
}

CCountryTag CPeaceView::GetGiver() const
{
	return m_Offer.IsDemand() ? m_Opponent : GetPlayer();
}

// Null means that a tag is invalid, the player has no country or the two are not at war. Update
// takes null as the end of the negotiation.
CWar* CPeaceView::GetWar() const
{
	const CCountry* player = GetPlayer().IsValid() ? GetPlayer().GetCountry() : nullptr;
	return player != nullptr && m_Opponent.IsValid() ? player->GetWarWith(m_Opponent) : nullptr;
}

// m_DemandMode is left as it was, and OnReset relies on that to come back to the same kind of
// terms.
void CPeaceView::SetOpponent(const CCountryTag& opponent)
{
	m_Opponent = opponent;
	m_Offer.Assign(CPeaceOffer());
	m_Offer.Clear();
}

void CPeaceView::Open()
{
	m_Open = true;
	// Forgetting the last text makes ShowDescription fill the list again even when the offer has
	// not changed, which a freshly built window needs.
	m_LastDescription.clear();
	// -1000 stands for no estimate yet: the next total cost differs from it, so UpdateAcceptance
	// writes the answer anew.
	m_LastEstimatedCost = -1000;
	if (m_PrePeaceWindow != nullptr)
	{
		m_PrePeaceWindow->BringToFront();
		m_PrePeaceWindow->Show();
	}
	// Both windows are placed and given their flags now, so EnterTerms only has to swap which one
	// is visible.
	for (CFixedWindow* window : {m_PrePeaceWindow, m_PeaceWindow})
		if (window != nullptr)
		{
			m_Context.PlaceUnderIcons(*window);
			CViewContext::SetFlagElement(FindElement(*window, "player_shield"), GetPlayer().GetIndex());
			CViewContext::SetFlagElement(FindElement(*window, "opponent_shield"), m_Opponent.GetIndex());
		}
	if (const CWar* war = GetWar())
		ShowSituation(*war);
}

// The sentence may rest on a halved score while the percentage shows the full one. With a score of
// 60 and a war capacity of 100 the text uses the row for 30, \"PO_PD_10\", and \"warscore\" reads
// 60%.
void CPeaceView::ShowSituation(const CWar& war)
{
	const CCountry* opponent = m_Opponent.GetCountry();
	const int score = war.GetWarScore(GetPlayer(), m_Opponent);
	std::string text = PeaceSituationText(score, PeaceViewCanAnnex(GetPlayer(), m_Opponent),
		opponent != nullptr ? opponent->GetWarCapacity() : 0, m_Opponent.GetName());
	const bool weLead = PeaceViewLeadsSide(war, GetPlayer());
	const bool theyLead = PeaceViewLeadsSide(war, m_Opponent);
	text += "\n" + Localise(weLead ? "PO_WELEAD" : "PO_WENOTLEAD") + Localise(theyLead ? "PO_THEYLEAD" : "PO_THEYNOTLEAD");
	if (m_PrePeaceWindow == nullptr)
		return;
	SetElementText(FindElement(*m_PrePeaceWindow, "desc"), text);
	SetElementText(FindElement(*m_PrePeaceWindow, "warscore"), IntToString(score) + "%");
}

// Only visibility and the map mode change here; the offer and the list entries stay.
void CPeaceView::Close()
{
	m_Open = false;
	for (CFixedWindow* window : {m_PeaceWindow, m_PrePeaceWindow})
		if (window != nullptr)
			window->Hide();
	m_Context.SetPeaceMapMode(false);
}

void CPeaceView::ReturnToMap()
{
	Close();
	m_Context.GetState().ClearSelection();
}

void CPeaceView::EnterTerms(bool demand)
{
	// Set before ApplyIndependenceWarRule and OnTab, which both choose terms by this mode.
	m_DemandMode = demand;
	m_LastEstimatedCost = -1000;
	if (m_PeaceWindow != nullptr)
	{
		m_PeaceWindow->BringToFront();
		m_PeaceWindow->Show();
	}
	if (m_PrePeaceWindow != nullptr)
		m_PrePeaceWindow->Hide();
	m_Context.GetState().ClearSelection();
	m_Offer.SetDemand(demand);
	ApplyIndependenceWarRule();
	// OnTab ignores the tab that is already selected, so the selection is cleared to force the
	// list to be filled for the new direction.
	m_SelectedCategory = nullptr;
	// This has to precede the test below, which reads whether the provinces tab was just disabled
	// for want of demandable provinces. The tab of the other terms is enabled in every case and
	// serves as the fallback.
	UpdateTabButtons();
	CGuiObject* provinces = GetCategoryButton(0);
	const auto* control = dynamic_cast<const CGuiControl*>(provinces);
	OnTab(control == nullptr || control->IsDisabled() ? GetCategoryButton(CATEGORY_OTHER) : provinces);
	m_Context.SetPeaceMapMode(true);
	// Runs after UpdateTabButtons, which resets the icon frames and would wipe the marks of the
	// terms already held.
	UpdateTermIcons();
}

// Steps back without clearing the offer, so the chosen terms are still there when the player
// enters the terms again.
void CPeaceView::OnCancel()
{
	if (m_PeaceWindow != nullptr)
		m_PeaceWindow->Hide();
	if (m_PrePeaceWindow != nullptr)
		m_PrePeaceWindow->Show();
}

void CPeaceView::OnBack()
{
	ReturnToMap();
}

void CPeaceView::ColorMap(std::uint8_t* colours, std::size_t count, bool layer)
{
	ColorPeaceMap(colours, count, layer, m_Offer, m_Offer.IsDemand(), GetPlayer(), m_Opponent);
}

CTooltipInfo CPeaceView::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	static const std::pair<const char*, const char*> fixed[] = {{"secede_provinces", "PEACE_SECEDE"},
		{"cancel_vassals", "PEACE_CANCEL_VASSALLS"}, {"annul_treaties", "PEACE_ANNUL"}, {"release_nations", "PEACE_RELEASE"},
		{"treaties", "PEACE_TREATIES"}};
	// The tabs have fixed texts that need no war, so they are answered before the war is looked
	// up.
	for (const auto& [element_name, key] : fixed)
		if (name == element_name)
		{
			info.text = Localise(key);
			return info;
		}
	const CWar* war = GetWar();
	// The sign tells the war whose side to list the battles from: 1 for the player as attacker, -1
	// otherwise.
	if (name == "warscore")
		info.text = war != nullptr ? war->GetBattlesText(war->IsAttacker(GetPlayer()) ? 1 : -1) : std::string();
	else if (name == "secede_text")
		info.text = Localise2("PEACE_PROV_SCORE_DESC", "YEARS", IntToString(NDiplomacy::OCCUPATION_PROV_VAL_DECAY_START_YEARS), "MIN",
			IntToString((CFixedPoint(1) - NDiplomacy::OCCUPATION_PROV_VAL_DECAY_MAX).GetRaw() * 100 / 1000));
	else if (name == "annex_button")
		info.text = GetAnnexTooltip();
	else if (name == "whitepeace_button")
	{
		// The button explains itself only when white peace is refused; otherwise the tooltip stays
		// empty.
		if (war != nullptr && !war->CanWhitePeace(GetPlayer(), m_Opponent))
			info.text = Localise("PEACE_CANNOT_WHITE_PEACE_INDEPENDENCE_WAR");
	}
	else
		for (const CPeaceEntry* entry : m_Entries)
			if (entry->Contains(&element))
				info = entry->GetTooltip(element);
	return info;
}

std::string CPeaceView::GetAnnexTooltip() const
{
	if (PeaceViewCanAnnex(GetPlayer(), m_Opponent))
	{
		// The annexation is tried on a copy, so hovering over the button does not put it into the
		// real offer.
		CPeaceOffer annexation(m_Offer);
		annexation.SetAnnex(true);
		return annexation.GetDescription(GetPlayer(), m_Opponent, true);
	}
	// The refusals are tried in turn, size first and then cities the opponent still controls; the
	// cost text is the fallback.
	const CCountry* opponent = m_Opponent.GetCountry();
	if (opponent != nullptr && static_cast<int>(opponent->GetOwnedProvinces().size()) > NDiplomacy::MAX_ANNEX_SIZE)
		return Localise1("PEACE_CANNOT_ANNEX_SIZE", "NUMBER", IntToString(NDiplomacy::MAX_ANNEX_SIZE));
	if (PeaceViewControlsCity(m_Opponent))
		return Localise("PEACE_CANNOT_ANNEX_OCCUPY");
	return Localise("PEACE_CANNOT_ANNEX_COST");
}
