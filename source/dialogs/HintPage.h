// One page of a hint window: a title and a column of texts and pictures, read from a "page" block of the hint
// definitions and laid out top down in a page window.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiManager;
class CGuiObject;

class CHintPage : public CPersistent
{
public:
	static constexpr const char* WINDOW_TYPE = "HintsWindowPageWindow";
	static constexpr const char* TEXT_TYPE = "HintsWindowTextBoxItem";
	static constexpr const char* PICTURE_TYPE = "HintsWindowPictureItem";
	static constexpr int TITLE_MARGIN = 10;
	enum EItemKind : uint8_t
	{
		ITEM_TEXT = 0,
		ITEM_PICTURE = 1,
	};

	// "title", "text" and "sprite"; any other key is reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The title and the items in the page window, from its top left corner down; the page's size follows them.
	void Layout(CGuiManager& gui, CFixedWindow& window);
	// The page window is forgotten (its hint window releases it).
	void ForgetWindow();

	CFixedWindow* GetWindow() const { return m_Window; }
	const std::string& GetTitle() const { return m_Title; }
	const std::vector<std::string>& GetItems() const { return m_Items; }
	const std::vector<uint8_t>& GetKinds() const { return m_Kinds; }
	const std::vector<CGuiObject*>& GetItemWindows() const { return m_ItemWindows; }
	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }

private:
	void AddTextItem(CGuiManager& gui, std::size_t index);
	void AddPictureItem(CGuiManager& gui, std::size_t index);
	// The item, shown at the cursor in the page window, joins the page's items; the cursor moves down by the item's
	// height (packed with its width as the drawing objects give it).
	void AddItem(CGuiObject& item, uint32_t packedSize);

	CFixedWindow* m_Window = nullptr;
	int m_X = 0;
	int m_Y = 0;
	int m_Width = 0;
	int m_Height = 0;
	std::string m_Title;
	std::vector<CGuiObject*> m_ItemWindows;
	std::vector<std::string> m_Items;
	std::vector<uint8_t> m_Kinds;
};
