// A window of the tutorial as its file describes it (type, title, texts and pictures, buttons, place), and the GUI
// window built from that: texts and pictures stacked from the top below the title, the buttons under them, and
// the window sized around them. Its buttons close, continue or minimise it.
#pragma once

#include "core/Mouse.h"
#include "frontend/TutorialItem.h"
#include "frontend/TutorialOption.h"
#include "gui/GuiMemberCallback.h"
#include "script/Persistent.h"

#include <string>
#include <utility>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CGuiObject;

class CTutorialWindow : public CPersistent
{
public:
	// The layout's left margin and first line.
	static constexpr int MARGIN = 20;
	static constexpr int BORDER = 40;

	CTutorialWindow();
	// The GUI window is hidden and goes.
	~CTutorialWindow() override;
	CTutorialWindow(const CTutorialWindow&) = delete;
	CTutorialWindow& operator=(const CTutorialWindow&) = delete;

	void ReadMember(CScriptReader& reader, int keyword) override;
	// Hides the GUI window; a page hides its extra windows too.
	virtual void Hide();

	// Builds the GUI window, hidden, of the window's type or the default type; a window without texts, pictures
	// and buttons gets none.
	void Build(const std::string& defaultType);
	// A hidden GUI window is shown and brought to the front.
	void Show();
	bool IsShown() const;
	void BringToFront();

	// The buttons' actions.
	void OnClose();
	void OnContinue();
	void OnMinimise();

	// Null until built, and for a window that got none.
	CFixedWindow* GetWindow() const { return m_Window; }
	const std::string& GetType() const { return m_Type; }
	const std::string& GetTitle() const { return m_Title; }
	const std::vector<CTutorialItem>& GetItems() const { return m_Items; }
	const std::vector<CTutorialOption>& GetOptions() const { return m_Options; }
	// The localised tooltip of the option with that index; empty when there is none.
	std::string GetOptionTooltip(int index) const;
	// The index of the option whose button the element is; -1 for any other element.
	int FindOptionButton(const CGuiObject& element) const;
	bool HidesWithPage() const { return m_HideOnParentHide; }
	bool IsMinimised() const { return m_Minimised; }
	void SetMinimised(bool minimised) { m_Minimised = minimised; }
	bool CanContinue() const { return m_Continue; }
	void SetContinue(bool canContinue) { m_Continue = canContinue; }
	bool HasContinueButton() const { return m_HasContinueButton; }
	// The size the layout gave the window's contents, before the border.
	SPoint GetContentSize() const { return SPoint{m_Width, m_Height}; }

private:
	void PlaceWindow();
	void AddTitle();
	void AddTextItem(const CTutorialItem& item, int index);
	void AddPictureItem(const CTutorialItem& item, int index);
	void AddButton(const CTutorialOption& option, int index);
	// Registers the control, hangs it into the window under the name and places it at the margin and the cursor.
	void AddControl(const std::string& name, CGuiObject* control, SPoint offset);
	// The cursor moves below an element of that height; the width grows to hold the element.
	void Advance(int width, int height);

	std::string m_Type;
	std::string m_Title;
	std::vector<CTutorialItem> m_Items;
	std::vector<CTutorialOption> m_Options;
	SPoint m_Position;
	int m_Orientation = 0;
	bool m_OrientationGiven = false;
	bool m_HideOnParentHide = true;

	CFixedWindow* m_Window = nullptr;
	// The buttons made, with the index of their option.
	std::vector<std::pair<CGuiControl*, int>> m_Buttons;
	int m_Width = 0;
	int m_Height = 0;
	int m_Cursor = MARGIN;
	bool m_Minimised = false;
	bool m_Continue = true;
	bool m_HasContinueButton = false;
	CGuiMemberCallback<CTutorialWindow> m_CloseCallback;
	CGuiMemberCallback<CTutorialWindow> m_ContinueCallback;
	CGuiMemberCallback<CTutorialWindow> m_MinimiseCallback;
};
