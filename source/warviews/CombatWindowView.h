// What the land and naval battle views share above their window: the shown unit's id, its battle found through it
// at every use, the serial of the battle last filled in, and the modifier icons of both sides.
#pragma once

#include <cstdint>
#include <memory>

#include "script/ObjectRef.h"
#include "warviews/BattleWindowView.h"

class CCombat;
class CCombatModifierIcons;
class CUnit;

class CCombatWindowView : public CBattleWindowView
{
public:
	~CCombatWindowView() override;

	// The unit whose battle the view shows; the view is filled again when that battle is another one.
	void SetUnit(const CUnit& unit);
	// The battle of the shown unit now; null once the unit left it or is gone.
	CCombat* GetCombat() const;
	const CCombatModifierIcons& GetModifierIcons(bool attacker) const { return attacker ? *m_AttackerIcons : *m_DefenderIcons; }

protected:
	CCombatWindowView(CViewContext& context, const char* windowType);
	// Fills the window from the battle.
	virtual void Refresh(const CCombat& combat) = 0;
	void ClearModifierIcons();

	std::unique_ptr<CCombatModifierIcons> m_AttackerIcons;
	std::unique_ptr<CCombatModifierIcons> m_DefenderIcons;

private:
	void OnWindowReleasing() override { ClearModifierIcons(); }
	void Refill() override;

	CObjectRef m_Unit;
	// The serial of the battle filled in (0 for none): a battle that ends is deleted, and the next may take its address.
	uint64_t m_Shown = 0;
};
