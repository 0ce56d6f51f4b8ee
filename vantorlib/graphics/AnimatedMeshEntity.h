// A placed ".x" model of an animated mesh type: its own clock and copy of the type's animation controller, a pose
// held at a quarter-period phase, a set played once while it fades, and a texture of its own for the model's text
// surface.
#pragma once

#include <memory>

#include "graphics/GfxEntity.h"

class CAnimatedMeshType;
class CAnimationController;
class CBaseTexture;
class CTextureManager;

class CAnimatedMeshEntity : public CGfxEntity
{
public:
	CAnimatedMeshEntity(CAnimatedMeshType* type, CTextureManager* textures);
	~CAnimatedMeshEntity() override;

	// The type's pick of its hierarchy posed at this entity's world matrix.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool pointMode) override;
	// Advances by the time since the clock's last value; the first call advances by 0.
	void SetTime(float time) override;
	float GetTime() const override { return m_Clock; }
	// Holds the animation at the phase: a quarter of set 0's period each (taken as unsigned 16 bits).
	void SetFrame(int phase) override;
	// Moves the controller by the pending step (after placing track 0 at the phase, when one is held), hands the
	// type this entity's texture and poses the type's frames at the world matrix.
	void PrepareRender() override;
	// The next prepare advances by this step; a first step on a stopped clock counts twice on the clock.
	void Advance(float step) override;
	// Loads the texture and keeps it as this entity's text surface; true.
	bool SetName(const std::string& textureFile) override;
	// Plays the set on track 0 from its start once, fading its speed and weight out over its period.
	void PlayOnce(int set) override;
	// Whether the animation store has a controller of the name; nothing changes here.
	bool PlayAnimation(const std::string& name) override;

	CAnimationController* GetController() const { return m_Controller.get(); }
	float GetPendingStep() const { return m_PendingStep; }

private:
	CAnimatedMeshType* m_MeshType;
	CBaseTexture* m_Texture = nullptr;
	float m_Clock = -1.0f;
	float m_PendingStep = 0.0f;
	CTextureManager* m_Textures;
	int m_Phase = -1;
	std::unique_ptr<CAnimationController> m_Controller;
};
