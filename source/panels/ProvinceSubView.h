// A page of the province panel: its sub-window of the panel window, the panel that owns it and the province it
// shows, by id, looked up again at every use.
#pragma once

#include "core/TooltipInfo.h"

class CFixedWindow;
class CGuiObject;
class CProvince;
class CProvinceView;
class CViewContext;

class CProvinceSubView
{
public:
	CProvinceSubView(CProvinceView& panel, CFixedWindow* window);
	virtual ~CProvinceSubView();
	CProvinceSubView(const CProvinceSubView&) = delete;
	CProvinceSubView& operator=(const CProvinceSubView&) = delete;

	virtual void Show();
	virtual void Hide();
	// Shows this province.
	virtual void SetProvince(int provinceId) = 0;
	// Every frame while the page's window is visible.
	virtual void Update() = 0;
	virtual CTooltipInfo GetTooltip(const CGuiObject& element) = 0;

	bool IsVisible() const;
	// The back button of a page: the panel returns to its information page.
	void OnBackButton();

	CFixedWindow* GetWindow() const { return m_Window; }
	CProvinceView& GetPanel() const { return m_Panel; }
	CViewContext& GetContext() const;
	// The shown province now; null before the first province or when the id names none.
	CProvince* GetProvince() const;
	int GetProvinceId() const { return m_ProvinceId; }

protected:
	void StoreProvince(int provinceId) { m_ProvinceId = provinceId; }

private:
	CFixedWindow* m_Window;
	CProvinceView& m_Panel;
	int m_ProvinceId = 0;
};
