// A saved game in the game-setup screen's start list: its name, the date it was saved at and the shield of the
// country its player led, read from the first statements of the file; its check box, or a click on its row,
// chooses it.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "frontend/ControlBindings.h"
#include "gui/WindowHandle.h"

#include <functional>
#include <string>

class CCheckBox;
class CViewContext;

class CSaveGameEntry : public CWindowHandle
{
public:
	struct SActions
	{
		// The check box changed.
		std::function<void(CSaveGameEntry&)> onCheck;
		// The shield was clicked.
		std::function<void(CSaveGameEntry&)> onShield;
	};

	// The file of that name in the save folder. A file that cannot be read keeps its title, and has no date and
	// no country.
	CSaveGameEntry(CViewContext& context, const std::string& fileName, SActions actions);

	// The file name cut before its first ".vrn".
	static std::string MakeTitle(const std::string& fileName);

	const std::string& GetFileName() const { return m_FileName; }
	const CCountryTag& GetTag() const { return m_Tag; }
	const CDate& GetDate() const { return m_Date; }
	bool IsSelected() const { return m_Selected; }
	void SetSelected(bool selected) { m_Selected = selected; }
	CCheckBox* GetCheckBox() const;
	bool IsChecked() const;
	// Unchecked without telling anyone.
	void UncheckQuietly();
	// A client only sees the host's choice: its shield and check box are disabled.
	void DisableChoice();
	// The row's plate was clicked: the save is chosen unless it is already or the choice is the host's.
	void ChooseFromRow();

private:
	void ReadHeader(const std::string& path);

	std::string m_FileName;
	CCountryTag m_Tag;
	CDate m_Date = CDate::InitNull();
	bool m_Selected = false;
	CControlBindings m_Bindings;
};
