#include "panels/InGamePanels.h"

#include "application/Popup.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/DiplomaticAction.h"
#include "effects/EventWindow.h"
#include "gui/GuiManager.h"
#include "panels/CountryMilitaryView.h"
#include "panels/CountryScreen.h"
#include "panels/ProvinceView.h"
#include "panels/View.h"

CInGamePanels::CInGamePanels() = default;

CInGamePanels::~CInGamePanels()
{
	if (m_Context != nullptr)
		m_Context->DeleteAllPopups();
}

void CInGamePanels::Install()
{
	CDialogWindowType::Install();
	CInGameViews::SetMaker([] { return std::make_unique<CInGamePanels>(); });
}

void CInGamePanels::Create(CIdler& state)
{
	CGuiManager* gui = GetGuiManager();
	if (gui == nullptr)
		return;
	m_Context = std::make_unique<CViewContext>(state, *gui);
	m_ProvinceView = std::make_unique<CProvinceView>(*m_Context);
	m_ProvinceView->Close();
	m_CountryScreen = std::make_unique<CCountryScreen>();
	m_Dialogs = std::make_unique<CInGameDialogs>(*m_Context);
	m_CountryScreen->SetTab(CCountryScreen::TAB_MILITARY, std::make_unique<CCountryMilitaryView>(*m_Context));
}

void CInGamePanels::Update()
{
	if (m_Context == nullptr)
		return;
	if (m_ProvinceView->IsOpen())
		m_ProvinceView->Update();
	m_CountryScreen->Frame(false);
	m_Context->SweepPopups();
}

void CInGamePanels::RefreshProvinceView(int provinceId)
{
	if (m_ProvinceView == nullptr || provinceId != m_ProvinceView->GetProvinceId())
		return;
	m_ProvinceView->SetProvince(provinceId, true);
	if (m_ProvinceView->IsOpen())
		m_ProvinceView->Refresh();
}

void CInGamePanels::UpdateProvinceName(int provinceId)
{
	if (m_ProvinceView != nullptr && provinceId == m_ProvinceView->GetProvinceId())
		m_ProvinceView->SetProvince(provinceId, true);
}

void CInGamePanels::ShowProvince(int provinceId)
{
	if (m_ProvinceView == nullptr)
		return;
	m_ProvinceView->SetProvince(provinceId, false);
	m_ProvinceView->Open();
}

void CInGamePanels::OpenCountryTab(int tab, int page)
{
	if (m_CountryScreen != nullptr)
		m_CountryScreen->OpenTab(tab, page);
}

void CInGamePanels::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	if (m_Dialogs != nullptr)
		m_Dialogs->ShowDiplomaticRequest(std::move(request));
}

void CInGamePanels::ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
{
	if (m_Dialogs != nullptr)
		m_Dialogs->ShowRepayLoanDialog(loan, country, date);
}

std::unique_ptr<CPopup> CInGamePanels::MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state)
{
	if (m_Dialogs == nullptr)
		return CInGameViews::MakeEventPopup(std::move(window), state);
	return m_Dialogs->MakeEventPopup(std::move(window), state);
bool CInGamePanels::ShowInfoDialog(const std::string& title, const std::string& description)
{
	if (m_Context == nullptr)
		return false;
	m_Context->AddPopup(std::make_unique<CInfoDialog>(*m_Context, title, description));
	return true;
}
