// The go-to-province box: the player types a province's name or number, the list offers the provinces whose names
// begin with the text, and a row, the go button or Return moves the map to the province and closes the box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/GuiHandler.h"
#include "gui/GuiMemberCallback.h"

class CEditBox;
class CFixedWindow;
class CGotoProvinceEntry;
class CGuiControl;
class CListBox;
class CViewContext;

class CGotoBox : public CGuiHandler
{
public:
	// The owner's go-to operation takes the province id.
	CGotoBox(CViewContext& context, std::function<void(int provinceId)> goTo);
	~CGotoBox() override;

	bool IsActive() const override { return true; }

	void Open();
	void Close();
	bool IsVisible() const;
	// Each frame: a picked row goes to its province; a change of the edit text rebuilds the list.
	void Update();
	void RebuildList();
	// The go button, and Return in the edit line.
	void OnGo() { GoTo(); }
	// A clicked row: at the next update the map goes to its province.
	void OnRowPicked(const CGotoProvinceEntry& row);
	void GoTo();

	// The text in its key form: accents folded, lower case.
	static std::string KeyForm(const std::string& text);
	// The province id the text starts with when it names one; 0 otherwise.
	static int ReadProvinceId(const std::string& text);
	// The ids whose province names begin with the text, in id order.
	static std::vector<int> FindProvinces(const std::string& text);

	void SetText(const std::string& text);
	std::string GetText() const;
	// The offered provinces, in list order.
	std::vector<int> GetOfferedProvinces() const;
	bool IsGoEnabled() const;
	CFixedWindow* GetWindow() const { return m_Window; }
	const std::vector<CGotoProvinceEntry*>& GetRows() const { return m_Rows; }

private:
	void AddRow(int provinceId);
	void ClearRows();
	void EnableGo(bool enabled);
	void GoToPicked();

	CViewContext& m_Context;
	std::function<void(int)> m_GoTo;
	CGuiMemberCallback<CGotoBox> m_GoListener;
	CGuiMemberCallback<CGotoBox> m_CancelListener;
	// Hears Return in the edit line.
	CGuiMemberCallback<CGotoBox> m_ReturnListener;
	CFixedWindow* m_Window = nullptr;
	CEditBox* m_Edit = nullptr;
	CListBox* m_List = nullptr;
	CGuiControl* m_GoButton = nullptr;
	std::vector<CGotoProvinceEntry*> m_Rows;
	std::string m_LastText;
	int m_Chosen = -1;
	int m_Picked = 0;
};
