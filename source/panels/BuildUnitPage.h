// The province panel's page for raising regiments and ships: the panel opens it in land or naval mode and the war
// views fill it in.
#pragma once

#include "panels/ProvinceSubView.h"

class CBuildUnitPage : public CProvinceSubView
{
public:
	using CProvinceSubView::CProvinceSubView;

	// Set by the panel before it shows the page; exactly one of them is on.
	void SetModes(bool land, bool naval)
	{
		m_LandMode = land;
		m_NavalMode = naval;
	}
	bool IsLandMode() const { return m_LandMode; }
	bool IsNavalMode() const { return m_NavalMode; }

private:
	bool m_LandMode = false;
	bool m_NavalMode = false;
};
