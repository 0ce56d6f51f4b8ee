// The actions of a tutorial page: run when the page is entered (views opened and closed, a selection, the camera,
// the map mode, the pause and speed, units raised or disbanded, constructions dropped, then ordinary effects), and
// the few that hold while the page is not done (views kept open or closed, selections refused, the speed held).
#pragma once

#include "effects/Effect.h"

#include <memory>
#include <string>
#include <vector>

class CTutorialCameraBox;
class CTutorialUnitSpawn;

class CTutorialEffect : public CEffect
{
public:
	CTutorialEffect();
	~CTutorialEffect() override;

	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute(CScriptScope& scope, int flag) override;
	// Each frame while the page is not done.
	void Enforce();

	bool IsPauseable() const { return m_Pauseable; }
	bool GetPause() const { return m_Pause; }
	int GetSpeed() const { return m_Speed; }
	int GetMaxSpeed() const { return m_MaxSpeed; }

private:
	void RunViews() const;
	void RunCamera() const;
	void RunSelection() const;
	void RunSpawns(const CScriptScope& scope) const;
	void ClearConstructions(const CScriptScope& scope) const;

	std::vector<int> m_OpenWindows;
	std::vector<int> m_CloseWindows;
	bool m_KeepWindowOpen = false;
	bool m_KeepWindowClosed = false;
	int m_SelectProvince = -1;
	int m_SelectUnits = -1;
	std::string m_SelectArmy;
	std::string m_SelectNavy;
	bool m_AllowSelectProvince = true;
	bool m_AllowSelectArmy = true;
	bool m_AllowSelectNavy = true;
	int m_Goto = -1;
	std::unique_ptr<CTutorialCameraBox> m_CameraBox;
	bool m_ResetLockBox = false;
	int m_MapMode = 0;
	bool m_Pause = true;
	bool m_Pauseable = true;
	int m_Speed = -1;
	int m_MaxSpeed = -1;
	std::vector<std::unique_ptr<CTutorialUnitSpawn>> m_Spawns;
	bool m_DisbandPlayerUnits = false;
	int m_ClearNavyConstruction = -1;
	int m_ClearArmyConstruction = -1;
	int m_ClearBuildingConstruction = -1;
	int m_Zoom = -1;
	bool m_LockZoom = false;
};
