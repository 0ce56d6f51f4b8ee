// A kind of news for the player and how it is shown: in the message log, on the map, as a popup that may pause
// the game, or as an icon in its category's group. Read from the message type files, which the player can
// override type by type.
#pragma once

#include "script/Persistent.h"

#include <string>

// A category of message types: the icon group of the in-game interface that takes the icons of its types,
// and the frame of the icon button's sprite (minus one) that they show.
struct SMessageCategory
{
	const char* name;
	const char* iconGroup;
	int iconFrame;
};

class CMessageType : public CPersistent
{
public:
	static constexpr int CATEGORY_COUNT = 7;
	// Where a type of an unknown or missing category goes: "cat_other".
	static constexpr int DEFAULT_CATEGORY = 6;

	// Of popup, pause and icon the settings window lets the player choose one, or none.
	enum EExclusiveDisplay
	{
		DISPLAY_NONE,
		DISPLAY_PAUSE,
		DISPLAY_POPUP,
		DISPLAY_ICON,
	};

	// A type that only goes into the message log, in the category "cat_other".
	explicit CMessageType(std::string name);

	static const SMessageCategory& GetCategoryInfo(int category);
	// The index of the category of that name; DEFAULT_CATEGORY for a name that is none.
	static int FindCategory(const std::string& name);

	const std::string& GetName() const { return m_Name; }
	int GetCategory() const { return m_Category; }
	const SMessageCategory& GetCategoryInfo() const { return GetCategoryInfo(m_Category); }

	bool IsOnMap() const { return m_OnMap; }
	bool IsLogged() const { return m_Log; }
	bool IsPopup() const { return m_Popup; }
	bool IsIdle() const { return m_Idle; }
	bool IsPausePopup() const { return m_PausePopup; }
	bool IsIcon() const { return m_Icon; }
	// The popup offers two buttons in place of one.
	bool HasOption() const { return m_Option; }

	// Copies every setting but the name.
	void CopySettings(const CMessageType& other);

	// Which of pause, popup and icon the settings window shows checked: the first set of pause, popup and
	// icon. As the window does, a pause clears popup and icon in the type, and a popup clears pause and icon.
	EExclusiveDisplay SettleExclusiveDisplay();
	// What the settings window's OK sets: log, map text and the one chosen of pause, popup and icon.
	void ApplySettings(bool log, bool onMap, EExclusiveDisplay display);

	// The settings in the order of the custom file: log, onmap, popup, idle, option, pausepopup and icon,
	// then the category by name.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	std::string m_Name;
	int m_Category = DEFAULT_CATEGORY;
	bool m_OnMap = false;
	bool m_Log = true;
	bool m_Popup = false;
	// Kept and written back; nothing shows by it.
	bool m_Idle = false;
	bool m_PausePopup = false;
	bool m_Icon = false;
	bool m_Option = false;
};
