#include "panels/InGamePanels.h"

#include "dialogs/DialogWindowType.h"
#include "dialogs/ViewContext.h"
#include "gui/GuiManager.h"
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

bool CInGamePanels::IsCountryScreenOpen() const
{
	return m_CountryScreen != nullptr && m_CountryScreen->IsOpen();
}

void CInGamePanels::CloseCountryScreen()
{
	// Asking for the open tab closes the screen.
	if (IsCountryScreenOpen())
		m_CountryScreen->OpenTab(m_CountryScreen->GetCurrentIndex(), 0);
}

bool CInGamePanels::IsProvinceViewOpen() const
{
	return m_ProvinceView != nullptr && m_ProvinceView->IsOpen();
}

void CInGamePanels::CloseProvinceView()
{
	if (IsProvinceViewOpen())
		m_ProvinceView->Close();
}
