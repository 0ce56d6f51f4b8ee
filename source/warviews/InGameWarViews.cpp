/*
 * Adds the war views to the in-game panels by extending CInGamePanels. Create builds the unit
 * panels, battle views, war overview and peace view once a view context exists; each later call
 * passes through to the view concerned and does nothing, or answers false or null, when that view
 * was not built. Tooltips are asked of the unit panels first, then the battle and peace views,
 * then the base class. Battle reports are popups in the context's list and are found there by
 * type. The peace map colouring is a callback into this object and is removed with it.
 */
#include "warviews/InGameWarViews.h"

#include <algorithm>

#include "application/Idler.h"
#include "application/Popup.h"
#include "country/Country.h"
#include "dialogs/Dialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/PeaceOffer.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "maprender/ProvinceColours.h"
#include "military/Leader.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/ProvinceView.h"
#include "warviews/BattleViews.h"
#include "warviews/BuildUnitView.h"
#include "warviews/ColorPeaceMap.h"
#include "warviews/CombatView.h"
#include "warviews/EndOfCombatPopup.h"
#include "warviews/EndOfLandCombatPopup.h"
#include "warviews/EndOfNavalCombatPopup.h"
#include "warviews/NavalCombatView.h"
#include "warviews/PeaceView.h"
#include "warviews/ReorgWindow.h"
#include "warviews/SiegeView.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitView.h"
#include "warviews/WarOverview.h"
#include "warviews/WarSubsidyDialog.h"

// Defaulted here and not in the header, because the unique_ptr members need their complete types,
// which the header only declares.
CInGameWarViews::CInGameWarViews() = default;

// The colouring callback captures this object, so it is taken out while the peace view still
// exists; members are destroyed only after this body.
CInGameWarViews::~CInGameWarViews()
{
	if (m_PeaceView != nullptr)
		SetPeaceColouring(nullptr);
}

// The base installs first, so that the maker set here is the one that stands.
void CInGameWarViews::Install()
{
	CInGamePanels::Install();
	CInGameViews::SetMaker([] { return std::make_unique<CInGameWarViews>(); });
}

// The base has to run first, since the province and diplomacy views fetched below come from it.
// The makers are handed over as functions, so the page and the dialog are built only when the
// panels ask for them. Without a context the four war view members stay null, which is why the
// other methods test them.
void CInGameWarViews::Create(CIdler& state)
{
	CInGamePanels::Create(state);
	if (CProvinceView* panel = GetProvinceView())
		panel->SetUnitPageMaker([](CProvinceView& owner, CFixedWindow* window) {
			return std::make_unique<CBuildUnitView>(owner, window);
		});
	if (CCountryDiplomacyView* diplomacy = GetDiplomacyView())
		diplomacy->SetSubsidyDialogMaker([](CViewContext& context, const CWarSubsidyAction& action, CView& view) {
			return std::make_unique<CWarSubsidyDialog>(context, action, view);
		});
	if (GetContext() != nullptr)
		m_UnitPanels = std::make_unique<CUnitPanels>(*GetContext());
	if (GetContext() != nullptr)
		m_BattleViews = std::make_unique<CBattleViews>(*GetContext());
	if (GetContext() != nullptr)
		CreatePeaceViews(*GetContext());
}

void CInGameWarViews::CreatePeaceViews(CViewContext& context)
{
	m_WarOverview = std::make_unique<CWarOverview>(context);
	m_PeaceView = std::make_unique<CPeaceView>(context);
	// An open peace view colours the map; otherwise a received offer on display does, and with
	// neither the records stay untouched. The callback keeps references to this object and the
	// context, so both must outlive it. It needs no null check on the peace view, which is made
	// just before.
	SetPeaceColouring([this, &context](std::uint8_t* records, std::size_t count, bool layer) {
		if (m_PeaceView->IsOpen())
		{
			m_PeaceView->ColorMap(records, count, layer);
			return;
		}
		if (const CPeaceOffer* received = context.GetDisplayedPeaceOffer())
			ColorReceivedPeaceOffer(records, count, layer, *received, context.GetPlayerTag());
	});
}

void CInGameWarViews::Update()
{
	if (m_UnitPanels != nullptr)
	{
		// Counted before the update so that newly shown panels can be told from those already up:
		// 1 before and 2 after closes the province panel, while an equal or smaller count leaves
		// it alone.
		const int shown = m_UnitPanels->CountShownPanels();
		m_UnitPanels->Update();
		// Unit panels that come up take the province panel's place and stay under the dialogs open over the map,
		// the battle reports among them.
		if (m_UnitPanels->CountShownPanels() > shown)
		{
			CloseProvinceView();
			RaiseDialogs();
		}
	}
	CInGamePanels::Update();
	// The context needs no check here, as the battle views are made only when there is one.
	if (m_BattleViews != nullptr)
		m_BattleViews->Update(GetContext()->GetState().GetSelection());
	if (m_PeaceView != nullptr && m_PeaceView->IsOpen())
		m_PeaceView->Update();
}

// Walks the popups in list order, so the last active dialog ends up on top. Popups that are not
// dialogs, and inactive dialogs, keep their place.
void CInGameWarViews::RaiseDialogs()
{
	for (const auto& popup : GetContext()->GetPopups())
	{
		if (auto* dialog = dynamic_cast<CDialog*>(popup.get()); dialog != nullptr && dialog->IsActive())
			dialog->BringToFront();
	}
}

void CInGameWarViews::SelectionChanged()
{
	CInGamePanels::SelectionChanged();
	if (m_UnitPanels != nullptr)
		m_UnitPanels->SelectionChanged();
	if (m_BattleViews != nullptr)
		m_BattleViews->SelectionChanged(GetContext()->GetState().GetSelection());
}

void CInGameWarViews::ShowProvince(int provinceId)
{
	CInGamePanels::ShowProvince(provinceId);
	if (m_BattleViews != nullptr)
		m_BattleViews->ProvinceClicked(provinceId);
}

// Returns true only for the two battle messages, so the caller can tell that a report was made;
// other message types change nothing.
bool CInGameWarViews::ShowCombatReport(const CMessageValue& message)
{
	CViewContext* context = GetContext();
	if (context == nullptr || message.GetType() == nullptr)
		return false;
	const std::string& type = message.GetType()->GetName();
	// The old reports must go before the new one is added, or the new one would match the same
	// place and be closed at once.
	if (type == "LANDBATTLEOVER" || type == "NAVALBATTLEOVER")
		CloseCombatReportsOf(*context, message.GetProvince());
	if (type == "LANDBATTLEOVER")
		context->AddPopup(std::make_unique<CEndOfLandCombatPopup>(*context, message));
	else if (type == "NAVALBATTLEOVER")
		context->AddPopup(std::make_unique<CEndOfNavalCombatPopup>(*context, message));
	else
		return false;
	return true;
}

bool CInGameWarViews::CloseNewestReport()
{
	CViewContext* context = GetContext();
	if (context == nullptr)
		return false;
	// Finished reports may still stand in the list, so they are passed over; otherwise one already
	// closed could be picked again.
	auto* newest = FindNewestPopup<CEndOfCombatPopup>(context->GetPopups(), [](const CEndOfCombatPopup& report) { return !report.IsFinished(); });
	if (newest == nullptr)
		return false;
	newest->OnOk();
	return true;
}

void CInGameWarViews::CloseCombatReportsOf(CViewContext& context, const CProvince* place)
{
	// Without this check, a message with no province would close every open report that has none
	// either.
	if (place == nullptr)
		return;
	// The loop walks the context's own popup list, so OnOk must not add or remove entries; it may
	// only mark the report as finished.
	for (const std::unique_ptr<CGuiHandler>& popup : context.GetPopups())
		if (auto* report = dynamic_cast<CEndOfCombatPopup*>(popup.get());
			report != nullptr && !report->IsFinished() && report->GetMessage().GetProvince() == place)
			report->OnOk();
}

void CInGameWarViews::OpenReorganisation(CUnit& first, CUnit& second)
{
	if (m_UnitPanels != nullptr)
		m_UnitPanels->OpenReorg(first, second);
}

void CInGameWarViews::OpenPeaceView(const CCountryTag& opponent)
{
	if (m_PeaceView == nullptr)
		return;
	// The opponent is set before the view opens, so that it opens on the right war.
	m_PeaceView->SetOpponent(opponent);
	m_PeaceView->Open();
}

bool CInGameWarViews::IsPeaceViewOpen() const
{
	return m_PeaceView != nullptr && m_PeaceView->IsOpen();
}

void CInGameWarViews::ClosePeaceView()
{
	if (IsPeaceViewOpen())
		m_PeaceView->Close();
}

// Returns true when the peace view took the click, which is whenever it is open. An id of zero or
// less reaches the view as a null province.
bool CInGameWarViews::ClickPeaceMap(int provinceId)
{
	if (!IsPeaceViewOpen())
		return false;
	m_PeaceView->ToggleProvince(provinceId > 0 ? CGameState::GetInstance()->FindProvince(provinceId) : nullptr);
	return true;
}

void CInGameWarViews::OpenWarOverview(const CCountryTag& enemy)
{
	if (m_WarOverview != nullptr)
		m_WarOverview->Open(enemy.GetIndex());
}

bool CInGameWarViews::IsWarOverviewOpen() const
{
	return m_WarOverview != nullptr && m_WarOverview->IsOpen();
}

void CInGameWarViews::CloseWarOverview()
{
	if (m_WarOverview != nullptr)
		m_WarOverview->Close();
}

bool CInGameWarViews::GetViewTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
{
	// The check on the unit panels also covers the battle views, which Create makes under the same
	// condition; GetBattleTooltip relies on that and does not test them.
	if (m_UnitPanels != nullptr && (GetUnitTooltip(owner, element, info) || GetBattleTooltip(owner, element, info)))
		return true;
	return CInGamePanels::GetViewTooltip(owner, element, info);
}

// True ends the search even if the tooltip is empty; false lets GetViewTooltip go on to the battle
// views and then the base class.
bool CInGameWarViews::GetUnitTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
{
	switch (owner)
	{
	case ETooltipOwner::UNIT_PANELS:
		for (const auto& view : m_UnitPanels->GetUnitViews())
			if (view->IsVisible() && view->GetWindow()->Contains(&element))
			{
				info = view->GetTooltip(element);
				return true;
			}
		return false;
	case ETooltipOwner::SINGLE_UNIT_PANEL:
	{
		const CSingleUnitPanel& single = m_UnitPanels->GetSingleUnitPanel();
		const CSubUnitDetailWindow& detail = single.GetDetailWindow();
		// The detail window is asked first, because the visible single-unit panel answers for any
		// element without checking that it contains it.
		if (detail.IsVisible() && detail.GetWindow()->Contains(&element))
			info = detail.GetTooltip(element);
		else if (single.IsVisible())
			info = single.GetTooltip(element);
		else
			return false;
		return true;
	}
	case ETooltipOwner::LEADER:
		// Answers true even when no leader is found, so no other view is asked about a portrait.
		info = GetPortraitLeaderTooltip(element);
		return true;
	case ETooltipOwner::FLANK_DESIGNER:
		if (!m_UnitPanels->GetSingleUnitPanel().IsVisible())
			return false;
		info = m_UnitPanels->GetSingleUnitPanel().GetFlankDesignerTooltip(element);
		return true;
	case ETooltipOwner::REORG_WINDOW:
		if (!m_UnitPanels->GetReorgWindow().IsOpen())
			return false;
		info = m_UnitPanels->GetReorgWindow().GetTooltip(element);
		return true;
	default:
		return false;
	}
}

CTooltipInfo CInGameWarViews::GetPortraitLeaderTooltip(const CGuiObject& element)
{
	// The portrait keeps its leader's id: the leader is found again, or is gone.
	const auto* portrait = dynamic_cast<const CGuiControl*>(&element);
	const CLeader* leader = portrait != nullptr ? CLeader::Find(portrait->GetObjectId()) : nullptr;
	// A missing or unreal leader leaves the country null, and the check below then ends the
	// search.
	const CCountry* country = leader != nullptr && leader->IsReal() ? leader->GetCountry().GetCountry() : nullptr;
	// Finding the id is not enough: the leader must also still be in its country's own list.
	if (country == nullptr || std::find(country->GetLeaders().begin(), country->GetLeaders().end(), leader) == country->GetLeaders().end())
		return {};
	return leader->GetTooltip();
}

// Each view answers only for its own owner value and only while open. If both combat views are
// open, the land one comes first.
bool CInGameWarViews::GetBattleTooltip(ETooltipOwner owner, const CGuiObject& element, CTooltipInfo& info) const
{
	const CCombatView& combat = m_BattleViews->GetCombatView();
	const CNavalCombatView& naval = m_BattleViews->GetNavalCombatView();
	const CSiegeView& siege = m_BattleViews->GetSiegeView();
	if (owner == ETooltipOwner::COMBAT_VIEWS && (combat.IsOpen() || naval.IsOpen()))
	{
		info = combat.IsOpen() ? combat.GetTooltip(element) : naval.GetTooltip(element);
		return true;
	}
	if (owner == ETooltipOwner::SIEGE_VIEW && siege.IsOpen() && siege.GetSiege() != nullptr)
	{
		info = siege.GetTooltip(element);
		return true;
	}
	if (owner == ETooltipOwner::PEACE_VIEW && m_PeaceView != nullptr && m_PeaceView->IsOpen())
	{
		info = m_PeaceView->GetTooltip(element);
		return true;
	}
	if (owner == ETooltipOwner::WAR_OVERVIEW && m_WarOverview != nullptr && m_WarOverview->IsOpen())
	{
		info = m_WarOverview->GetTooltip(element);
		return true;
	}
	return false;
}

// A null element matches the first visible panel, so the result is then the unit of whichever
// panel is shown first.
CUnit* CInGameWarViews::FindUnitOfElement(const CGuiObject* element) const
{
	if (m_UnitPanels == nullptr)
		return nullptr;
	for (const auto& view : m_UnitPanels->GetUnitViews())
		if (view->IsVisible() && (element == nullptr || view->GetWindow()->Contains(element)))
			return view->GetUnit();
	const CSingleUnitPanel& single = m_UnitPanels->GetSingleUnitPanel();
	if (single.IsVisible() && (element == nullptr || single.GetWindow()->Contains(element)))
		return single.GetUnit();
	return nullptr;
}
