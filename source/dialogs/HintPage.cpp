/*
 * Turns the entries of one help page into windows. ReadMember collects the entries in two parallel
 * lists, and Layout walks them in order, stacking a text box or an icon for each below the title.
 * The cursor m_Y and the running width and height are shared by these steps; the finished size is
 * what the hint window reads to size itself.
 */
#include "dialogs/HintPage.h"

#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
// A size holds its width in the low 16 bits and its height in the high 16: 0x00140064 is 100 wide
// and 20 high.
int PackedWidth(uint32_t packed)
{
	return static_cast<int>(packed & 0xFFFF);
}

int PackedHeight(uint32_t packed)
{
	return static_cast<int>(packed >> 16);
}

std::string HintItemName(std::size_t index)
{
	return "item_" + std::to_string(index);
}
}

void CHintPage::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TITLE:
		reader.ReadString(m_Title);
		break;
	case KEYWORD_TEXT:
	case KEYWORD_SPRITE:
	{
		// Both lists grow together, since Layout picks the kind of item i from m_Kinds[i].
		std::string item;
		reader.ReadString(item);
		m_Items.push_back(item);
		m_Kinds.push_back(keyword == KEYWORD_SPRITE ? ITEM_PICTURE : ITEM_TEXT);
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
	}
}

void CHintPage::Layout(CGuiManager& gui, CFixedWindow& window)
{
	m_Window = &window;
	// Layout may run again for a rebuilt window, so nothing of the previous one is carried over.
	m_ItemWindows.clear();
	m_X = m_Y = m_Width = m_Height = 0;
	auto* title = dynamic_cast<CTextBox*>(window.Find(GUI_KIND_TEXTBOX, "title_text"));
	if (title != nullptr && !m_Title.empty())
	{
		// A text takes its size when it is drawn shown.
		title->Show();
		title->SetText(LocaliseKey(m_Title));
		// With the title at y 5 and 20 high, the items start at 25 and the height starts at 35; a
		// first item of 30 moves these to 55 and 65. The margin counts only in the height, not in
		// the cursor.
		m_Y = title->GetPosition().y + PackedHeight(title->GetSize());
		m_Width = PackedWidth(title->GetSize());
		m_Height = m_Y + TITLE_MARGIN;
	}
	for (std::size_t i = 0; i < m_Items.size(); ++i)
	{
		if (m_Kinds[i] == ITEM_PICTURE)
			AddPictureItem(gui, i);
		else
			AddTextItem(gui, i);
	}
}

void CHintPage::ForgetWindow()
{
	m_Window = nullptr;
	m_ItemWindows.clear();
}

void CHintPage::AddTextItem(CGuiManager& gui, std::size_t index)
{
	CGuiType* type = gui.FindType(TEXT_TYPE);
	auto* box = type != nullptr ? dynamic_cast<CTextBox*>(type->CreateControl(GUI_KIND_TEXTBOX, nullptr, m_Window->GetSize())) : nullptr;
	// An item whose type is missing leaves no gap: the cursor stays, and m_ItemWindows ends up
	// shorter than m_Items.
	if (box == nullptr)
		return;
	gui.Register(box);
	box->SetPosition(SPoint{m_X, m_Y});
	m_Window->AddChild(HintItemName(index), box);
	// Shown before its text is set, as with the title, because the next step reads its size.
	box->Show();
	box->SetText(LocaliseKey(m_Items[index]));
	AddItem(*box, box->GetSize());
}

void CHintPage::AddPictureItem(CGuiManager& gui, std::size_t index)
{
	CGuiType* type = gui.FindType(PICTURE_TYPE);
	auto* icon = type != nullptr ? dynamic_cast<CGuiControl*>(type->CreateControl(GUI_KIND_ICON, nullptr, m_Window->GetSize())) : nullptr;
	if (icon == nullptr)
		return;
	gui.Register(icon);
	icon->SetSpriteByName(m_Items[index]);
	icon->SetPosition(SPoint{m_X, m_Y});
	m_Window->AddChild(HintItemName(index), icon);
	icon->Show();
	AddItem(*icon, icon->GetSpriteSize());
}

void CHintPage::AddItem(CGuiObject& item, uint32_t packedSize)
{
	m_ItemWindows.push_back(&item);
	m_Y += PackedHeight(packedSize);
	m_Height += PackedHeight(packedSize);
	m_Width = std::max(m_Width, PackedWidth(packedSize));
}
