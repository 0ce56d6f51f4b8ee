// The in-game state's war buttons: one shield per enemy that leads its side of a war with the player, in a row from
// the place of the "waroverview_buttonlist" window (in the menubar's second row); a click opens the war overview of
// that war, or closes it when open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "country/CountryTag.h"
#include "gui/GuiMemberCallback.h"

class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CScene;
class CWindowHandle;

class CWarOverviewButtons
{
public:
	using Click = std::function<void(const CCountryTag& enemy)>;
	// The scope of a war button: this prefix and the enemy's country index.
	static constexpr const char* SCOPE_PREFIX = "waroverview_";

	CWarOverviewButtons(CGuiManager& gui, CScene* parent, Click click);
	~CWarOverviewButtons();
	CWarOverviewButtons(const CWarOverviewButtons&) = delete;
	CWarOverviewButtons& operator=(const CWarOverviewButtons&) = delete;

	// Builds the buttons again when the player's enemies changed since the last call.
	void Update(const CCountryTag& player);
	// The enemy a war button's scope names; an invalid tag for another scope or an index outside the countries.
	static CCountryTag EnemyOfScope(const std::string& scope);
	void OnItem(CGuiObject* button);

	CFixedWindow* GetWindow() const { return m_Window; }
	// The buttons in list order.
	const std::vector<CGuiObject*>& GetButtons() const { return m_Buttons; }

private:
	void Rebuild(const CCountryTag& player, const std::vector<CCountryTag>& enemies);

	CGuiManager& m_Gui;
	CScene* m_Parent;
	Click m_Click;
	CFixedWindow* m_Window = nullptr;
	std::vector<std::unique_ptr<CWindowHandle>> m_Items;
	std::vector<int> m_Enemies;
	bool m_Built = false;
	std::vector<CGuiObject*> m_Buttons;
	CGuiMemberCallback<CWarOverviewButtons> m_ItemCallback;
};
