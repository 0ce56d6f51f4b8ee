// A drop-down menu: a heading that shows the chosen entry on the menu's background; a press on the heading or on
// its drop-down button opens the list of entries below it, and a press on an entry chooses it and closes the list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/ControlSprite.h"
#include "gui/GuiCallback.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiObject.h"
#include "gui/Subject.h"

class CDropDownMenuType;
class CGraphics;
class CTextBox;
class CTooltipButton;

// Listeners hear OnChange when an entry is chosen.
class CDropDownMenu : public CGuiObject, public CSubject<CGuiCallback>
{
public:
	// Made from the type: its background sprite of the menu's size, the heading's text box type and the drop-down
	// button's type, each looked up by the manager; a name that finds nothing leaves that part out.
	CDropDownMenu(CGraphics& graphics, CGuiManager& manager, const CDropDownMenuType& type);
	~CDropDownMenu() override;

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { (void)mouse; }
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }

	// An entry at the end of the list; the first one added is chosen.
	void AddEntry(const std::string& text);
	void ClearEntries();
	// Chooses the entry (no listener hears it); an index outside the list chooses none.
	void Select(int index);
	// The chosen entry, -1 for none.
	int GetSelected() const { return m_Selected; }
	const std::vector<std::string>& GetEntries() const { return m_Entries; }
	bool IsOpen() const { return m_Open; }
	void SetOpen(bool open);
	// The text the heading shows: the chosen entry's.
	std::string GetHeadingText() const;
	CTooltipButton* GetDropDownButton() const { return m_DropDownButton; }

private:
	// The entry under the point while the list is open, -1 elsewhere.
	int EntryAt(SPoint point) const;
	bool IsOnHeading(SPoint point) const;
	void Choose(int index);
	void Layout();

	CGraphics& m_Graphics;
	std::string m_HeadingType;
	SPoint m_Position;
	SPoint m_Size;
	CControlSprite m_Background;
	CTextBox* m_Heading = nullptr;
	CTooltipButton* m_DropDownButton = nullptr;
	CGuiEventHandler m_DropDownClick;
	std::vector<std::string> m_Entries;
	// One text box per entry, when the heading has a type.
	std::vector<CTextBox*> m_Rows;
	int m_Selected = -1;
	bool m_Open = false;
};
