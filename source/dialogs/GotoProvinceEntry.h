// One province offered by the go-to box: a row with the province's name that goes there when clicked.
#pragma once

#include "gui/GuiMemberCallback.h"
#include "gui/WindowHandle.h"

class CGotoBox;
class CViewContext;

class CGotoProvinceEntry : public CWindowHandle
{
public:
	CGotoProvinceEntry(CViewContext& context, CGotoBox& box, int provinceId);
	~CGotoProvinceEntry() override;

	int GetProvinceId() const { return m_ProvinceId; }
	void OnClick();

private:
	CGotoBox& m_Box;
	int m_ProvinceId;
	CGuiMemberCallback<CGotoProvinceEntry> m_Listener;
};
