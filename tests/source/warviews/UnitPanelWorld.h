// The sample world at 1805.3.4 played by FRA with the unit panels' interface read, the in-game state's selection
// to drive them, and units raised where a test wants them.
#pragma once

#include "../panels/PanelWorldFixture.h"
#include "RaisedUnits.h"

#include "application/Idler.h"
#include "script/IdRegistry.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "warviews/UnitPanels.h"

#include <memory>
#include <string>
#include <vector>

class CUnitPanelWorld : public CPanelWorldFixture
{
protected:
	static constexpr const char* LINE = "FRA_Line_Infantry_Brigade_1805";
	static constexpr const char* GUARD = "FRA_Imperial_Guard_1805";
	static constexpr const char* CUIRASSIERS = "FRA_Cuirassiers_1805";
	static constexpr const char* SHIPS_OF_THE_LINE = "FRA_Ships_of_the_Line_1805";
	static constexpr const char* TRANSPORTS = "FRA_Transport_Squadron";

	void SetUpUnits(bool pixels)
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"unitview.gfx", "flankdesigner.gfx", "unitview.gui", "flankdesigner.gui"});
		InitIds(0, 1);
		SetUpWorld(pixels);
		CGameState::GetInstance()->SetIdler(&m_Idler);
		if (m_Context != nullptr)
			m_Panels = std::make_unique<CUnitPanels>(*m_Context);
	}

	void TearDown() override
	{
		m_Idler.GetSelection().Clear();
		m_Panels.reset();
		if (CGameState::GetInstance() != nullptr)
			CGameState::GetInstance()->SetIdler(nullptr);
		CPanelWorldFixture::TearDown();
		ShutdownIds();
	}

	CArmy* Army(const std::vector<const char*>& brigades, const char* name = "Army", int province = PROVINCE)
	{
		return RaiseUnit<CArmy>(*Player().GetCountry(), Province(province), brigades, name);
	}
	CNavy* Navy(const std::vector<const char*>& ships, int province, const char* name = "Navy")
	{
		return RaiseUnit<CNavy>(*Player().GetCountry(), Province(province), ships, name);
	}
	// A sea province beside the port of province 307, or any sea province.
	int SeaProvince()
	{
		for (CProvince* province : CGameState::GetInstance()->GetProvinces())
			if (province != nullptr && province->GetId() > 0 && !province->IsLand())
				return province->GetId();
		return 0;
	}
	void Select(std::initializer_list<CUnit*> units)
	{
		m_Idler.GetSelection().Clear();
		for (CUnit* unit : units)
			m_Idler.AddToSelection(unit);
	}
	// The posted command of the class at the index; null when it is of another class or missing.
	template <class T>
	T* Posted(std::size_t index) const
	{
		return index < m_Context->m_Posted.size() ? dynamic_cast<T*>(m_Context->m_Posted[index].get()) : nullptr;
	}

	std::unique_ptr<CUnitPanels> m_Panels;
};
