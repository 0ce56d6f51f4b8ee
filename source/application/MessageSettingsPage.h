// The game menu's message settings page: one row per message type, filtered by category, with the log, map and
// display toggles; closing it writes the player's settings file, resetting it deletes that file so that the
// defaults return at the next start.
#pragma once

#include "core/Mouse.h"
#include "gui/GuiEventHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CListBox;
class CMessageSettingRow;
class CMessageType;

class CMessageSettingsPage
{
public:
	// The filter of every category.
	static constexpr int ALL_CATEGORIES = 7;

	// Opens the settings window of a type at a point of the screen.
	using OpenTypeAction = std::function<void(CMessageType&, SPoint)>;

	// The "menu_message_settings" page; onClose goes back to the menu's main page, onInfo shows a title and a text,
	// onOpenType opens a type's window where its row's "message" button is.
	CMessageSettingsPage(CGuiManager& gui, CFixedWindow* page, std::function<void()> onClose,
		std::function<void(const std::string&, const std::string&)> onInfo, OpenTypeAction onOpenType = {});
	~CMessageSettingsPage();
	CMessageSettingsPage(const CMessageSettingsPage&) = delete;
	CMessageSettingsPage& operator=(const CMessageSettingsPage&) = delete;

	// The rows of the category (0 to 6, ALL_CATEGORIES for all), made the first time; the list keeps its place when
	// the category stays and starts at the top for another one.
	void Show(int category);
	void OnCategoryButton(const CGuiObject* button);
	// The row whose "message" button that is opens its type's window there; other buttons do nothing.
	void OnMessageButton(const CGuiObject* button);
	// The rows show their types again, on the category shown.
	void Refresh();
	// The list empties, the settings are written and the menu goes back to its main page.
	void OnClose();
	// The settings file goes; the player is told that the defaults return at the next start.
	void OnReset();
	int GetCategory() const { return m_Category; }
	const std::vector<std::unique_ptr<CMessageSettingRow>>& GetRows() const { return m_Rows; }
	// The rows the list shows.
	int GetShownCount() const;

private:
	CListBox* GetList() const;

	CGuiManager& m_Gui;
	CFixedWindow* m_Page;
	std::function<void()> m_OnClose;
	std::function<void(const std::string&, const std::string&)> m_OnInfo;
	OpenTypeAction m_OnOpenType;
	CGuiEventHandler m_MessageClick;
	std::vector<std::unique_ptr<CMessageSettingRow>> m_Rows;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
	int m_Category = ALL_CATEGORIES;
};
