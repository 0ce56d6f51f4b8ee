// A flare or a puff of gun smoke placed on the map: a small particle system that moves, retires and relaunches its
// particles by its mode, and is drawn by its type as point sprites.
//
// Modes 1 and 2 retire the particles that leave a box and relaunch them when the effect starts; modes 3 and 4
// send particles that leave a box back to the origin and animate the texture (mode 4 shows only a share of them);
// modes 5 and 6 emit puffs at a fixed interval. Mode 0 moves and draws nothing. The first particles are appended by
// the owner (RespawnParticle or RespawnPuff with a negative index).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/Random.h"
#include "graphics/FlareType.h"
#include "graphics/GfxEntity.h"

class CClock;
class CTextureManager;

class CFlareEntity : public CGfxEntity
{
public:
	// Where a retired particle waits.
	static constexpr float PARKED_Y = -1000.0f;

	// The clock gives the seconds the particles move by; the generator is seeded by the type.
	CFlareEntity(CFlareType* type, CTextureManager& textures, CClock& clock);

	// Moves the particles, draws them, and in modes 5 and 6 retires and emits the puffs.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	// The first time: one more user of the type, and the named texture loaded.
	void Show() override;
	// One user less of the type, and the named texture given back.
	void Hide() override;
	// Names the texture drawn when the type has none; true when it is loaded already.
	bool SetName(const std::string& name) override;
	// Mode 1 relaunches every retired particle, mode 2 scatters them about the origin; other modes do nothing.
	void StartEffect() override;

	// Moves every particle by its velocity for the time since the last update, then applies the mode's box.
	void UpdateParticles();
	// A new particle from the origin, flying mostly along x; it replaces the particle of the index or, for a
	// negative index, is appended.
	void RespawnParticle(int index);
	// A new puff from the origin along x, replacing or appended as RespawnParticle.
	void RespawnPuff(int index);
	// Appends a particle as the owner sets it up.
	void AddParticle(const SFlareParticle& particle) { m_Particles.push_back(particle); }

	void SetMode(int mode) { m_Mode = mode; }
	int GetMode() const { return m_Mode; }
	void SetLimit(float limit) { m_Limit = limit; }
	void SetInterval(float interval) { m_Interval = interval; }
	float GetInterval() const { return m_Interval; }
	void SetVisibleFraction(float fraction) { m_VisibleFraction = fraction; }
	int GetTextureFrame() const { return m_TextureFrame; }
	double GetLastEmission() const { return m_LastEmission; }
	const std::vector<SFlareParticle>& GetParticles() const { return m_Particles; }
	const std::set<int>& GetFreeSet() const { return m_Free; }

private:
	void Retire(int index);
	void ApplyBox(int index);
	void EmitPuffs(double now);
	void Place(int index, const SFlareParticle& particle);

	CFlareType* m_FlareType;
	float m_VisibleFraction = 1.0f;
	int m_TextureFrame = 0;
	int m_Mode = 0;
	float m_Limit = -10.0f;
	double m_LastUpdate;
	CTextureManager& m_Textures;
	CClock& m_Clock;
	CBaseTexture* m_Texture = nullptr;
	std::string m_TextureName;
	std::vector<SFlareParticle> m_Particles;
	double m_LastEmission;
	float m_Interval = -1.6f;
	std::set<int> m_Free;
	CRandom m_Random;
	bool m_Showing = false;
	// Whether Show took a reference to the named texture, which Hide gives back.
	bool m_HoldsTexture = false;
};
