// Check boxes tied together so that checking one clears the others; it draws nothing and takes no input itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/GuiCallback.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiObject.h"
#include "gui/Subject.h"

class CCheckBox;

class CRadioButtonGroup : public CGuiObject, public CSubject<CGuiCallback>
{
public:
	// The layer is the priority.
	CRadioButtonGroup(CGuiManager& manager, const CGuiType* type = nullptr, float priority = 0.0f);
	// The members are left free.
	~CRadioButtonGroup() override;

	// The box becomes a member under the name, unchecked with notifications; null adds nothing.
	void AddButton(const std::string& name, CCheckBox* box);
	// Called by a member that goes.
	void RemoveButton(CCheckBox* box);
	// The member of that name in any letter case, or null.
	CCheckBox* GetCheckBox(const std::string& name) const;
	// Clears the enabled members quietly, then checks the named one quietly.
	void Select(const std::string& name);
	CCheckBox* GetSelected() const { return m_Selected; }

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Show() override { SetVisible(true); }
	void Hide() override { SetVisible(false); }

private:
	struct SMember
	{
		std::string name;
		CCheckBox* box;
		// Hears the box about to be checked by a click.
		std::unique_ptr<CGuiEventHandler> listener;
	};

	// A click checks the box: every other enabled member is cleared quietly, the box checked loudly, and the
	// group's listeners told.
	void OnMemberChecked(CCheckBox* box);
	void UncheckAllQuietly();

	std::vector<SMember> m_Members;
	CCheckBox* m_Selected = nullptr;
};
