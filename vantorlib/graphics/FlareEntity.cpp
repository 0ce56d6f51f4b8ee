/*
 * Moves a set of particles by the clock and recycles them by index. Retire parks a particle out of
 * sight and notes its index in m_Free; StartEffect and EmitPuffs overwrite the noted particles
 * with new ones and then empty the set. The particle list never shrinks, so the indices stay
 * valid. Render runs the update, the drawing and the puff cycle in that order.
 */
#include "graphics/FlareEntity.h"

#include <cmath>

#include "core/Clock.h"
#include "graphics/ParticleRandom.h"
#include "graphics/TextureManager.h"

namespace
{
	// The half sizes of the box modes 1 and 5 and 6 keep their particles in.
	const SVector3 FLARE_BOX{2.0f, 0.8f, 0.5f};
	constexpr float PUFF_BOX = 0.3f;

	bool FlareOutsideBox(const SVector3& p, float x, float y, float z)
	{
		return std::fabs(p.x) > x || std::fabs(p.y) > y || std::fabs(p.z) > z;
	}
}

// Members are initialised in the order of their declaration, so m_LastUpdate is set before
// m_LastEmission copies it.
CFlareEntity::CFlareEntity(CFlareType* type, CTextureManager& textures, CClock& clock)
	: CGfxEntity(type)
	, m_FlareType(type)
	, m_LastUpdate(clock.GetSeconds())
	, m_Textures(textures)
	, m_Clock(clock)
	, m_LastEmission(m_LastUpdate)
{
	m_Random.seed = type->TakeEntitySeed();
}

void CFlareEntity::Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t)
{
	PrepareRender();
	const double now = m_Clock.GetSeconds();
	const double elapsed = now - m_LastEmission;
	UpdateParticles();
	if (!m_Particles.empty())
		m_FlareType->DrawParticles(m_Particles, m_TextureFrame, m_Texture);
	// With an interval of 2 seconds the puffs are parked after 1.2 and new ones leave after 2. An
	// interval of 0 or less, like the initial one, turns the cycle off.
	if ((m_Mode == 5 || m_Mode == 6) && m_Interval > 0.0f)
	{
		if (elapsed > 0.6 * m_Interval)
			for (int i = 0; i < static_cast<int>(m_Particles.size()); ++i)
				Retire(i);
		if (elapsed > m_Interval)
			EmitPuffs(now);
	}
}

void CFlareEntity::EmitPuffs(double now)
{
	// The time may lie ahead: a drawn 0.5 puts it 0.75 seconds after now, and elapsed is negative
	// until then, which lengthens the cycle.
	m_LastEmission = now + DrawParticleUnit(m_Random) * 1.5;
	for (const int index : m_Free)
		RespawnPuff(index);
	m_Free.clear();
}

void CFlareEntity::UpdateParticles()
{
	const double now = m_Clock.GetSeconds();
	const auto step = static_cast<float>(now - m_LastUpdate);
	// Stored before the mode is tested, so time spent in mode 0 does not turn into one big step
	// when another mode is set.
	m_LastUpdate = now;
	if (m_Mode < 1 || m_Mode > 6)
		return;
	for (int i = 0; i < static_cast<int>(m_Particles.size()); ++i)
	{
		SFlareParticle& particle = m_Particles[i];
		particle.position.x += particle.velocity.x * step;
		particle.position.y += particle.velocity.y * step;
		particle.position.z += particle.velocity.z * step;
		ApplyBox(i);
	}
	// Ten frames a second, wrapping after 25: 3.25 seconds give 32 % 25 = frame 7.
	if (m_Mode == 3 || m_Mode == 4)
		m_TextureFrame = static_cast<int>((now - m_LastEmission) * 10.0) % 25;
}

void CFlareEntity::ApplyBox(int index)
{
	SVector3& p = m_Particles[index].position;
	switch (m_Mode)
	{
	case 1:
		if (FlareOutsideBox(p, FLARE_BOX.x, FLARE_BOX.y, FLARE_BOX.z))
			Retire(index);
		break;
	case 2:
		// The limit has to be positive here: with the initial -10 every particle counts as
		// outside.
		if (FlareOutsideBox(p, m_Limit, m_Limit, m_Limit))
			Retire(index);
		break;
	case 3:
		// A limit of 0 or less turns the box off in modes 3 and 4.
		if (m_Limit > 0.0f && (p.x > 0.05f * m_Limit || p.y > m_Limit || p.z > 0.05f * m_Limit))
			p = SVector3{};
		break;
	case 4:
		if (m_Limit > 0.0f && FlareOutsideBox(p, 0.02f * m_Limit, m_Limit, 0.02f * m_Limit))
			p = SVector3{};
		// Comes after the box test, which would otherwise send a hidden particle back to the
		// origin in view. With 100 particles and a fraction of 0.25, indices 26 to 99 are hidden.
		if (static_cast<float>(index) > m_VisibleFraction * static_cast<float>(m_Particles.size()))
			p.y = -10000.0f;
		break;
	// Modes 5 and 6 end up here, as UpdateParticles returns early for modes outside 1 to 6.
	default:
		if (FlareOutsideBox(p, PUFF_BOX, PUFF_BOX, PUFF_BOX))
			Retire(index);
		break;
	}
}

void CFlareEntity::Retire(int index)
{
	// A set, so a parked particle that is retired again at the next update is still noted once.
	m_Free.insert(index);
	SFlareParticle& particle = m_Particles[index];
	particle.position = SVector3{0.0f, PARKED_Y, 0.0f};
	particle.velocity = SVector3{};
}

void CFlareEntity::Place(int index, const SFlareParticle& particle)
{
	// A negative index appends, while one past the end is ignored.
	if (index < 0)
		m_Particles.push_back(particle);
	else if (index < static_cast<int>(m_Particles.size()))
		m_Particles[index] = particle;
}

void CFlareEntity::RespawnParticle(int index)
{
	const float r1 = DrawParticleUnit(m_Random);
	const float r2 = DrawParticleUnit(m_Random);
	const float r3 = DrawParticleUnit(m_Random);
	// A draw of 0.5 for r1 gives an x velocity of (0.5 - 0.3) * 2.2 = 0.44.
	Place(index, SFlareParticle{SVector3{}, SVector3{(r1 - 0.3f) * 2.2f, (r2 - 0.3f) * 0.3f, (r3 - 0.5f) * 0.3f}, 1.0f});
}

void CFlareEntity::RespawnPuff(int index)
{
	const float r = DrawParticleUnit(m_Random);
	Place(index, SFlareParticle{SVector3{}, SVector3{(r - 0.3f) * 2.2f, 0.0f, 0.0f}, 1.0f});
}

void CFlareEntity::StartEffect()
{
	// Only indices in m_Free are relaunched, so particles still in flight go on undisturbed. The
	// set is emptied after the loops, since they walk it.
	if (m_Mode == 1)
		for (const int index : m_Free)
			RespawnParticle(index);
	else if (m_Mode == 2)
		for (const int index : m_Free)
		{
			float r[6];
			for (float& value : r)
				value = DrawParticleUnit(m_Random);
			const SVector3 velocity{(r[0] - 0.2f) * 0.3f * 1.2f, (r[1] - 0.5f) * 0.3f * 1.2f, (r[2] - 0.5f) * 0.3f * 1.2f};
			const SVector3 position{(r[3] - 0.5f) * 0.4f, (r[4] - 0.5f) * 0.4f, (r[5] - 0.5f) * 0.4f};
			Place(index, SFlareParticle{position, velocity, 2.0f});
		}
	else
		return;
	m_Free.clear();
}

void CFlareEntity::Show()
{
	// A repeated Show must not take a second reference, as Hide gives back just one.
	if (m_Showing)
		return;
	m_FlareType->AddRef();
	m_HoldsTexture = !m_TextureName.empty();
	if (m_HoldsTexture)
		m_Texture = m_Textures.GetTexture(m_Textures.LoadTexture(m_TextureName, true, false));
	m_Showing = true;
	CGfxEntity::Show();
}

void CFlareEntity::Hide()
{
	if (m_Showing)
	{
		m_FlareType->Release();
		if (m_HoldsTexture)
			m_Textures.ReleaseTextureByName(m_TextureName);
		m_HoldsTexture = false;
		m_Texture = nullptr;
		m_Showing = false;
	}
	CGfxEntity::Hide();
}

bool CFlareEntity::SetName(const std::string& name)
{
	m_TextureName = name;
	// Only looks the texture up; loading it is left to Show.
	m_Texture = m_Textures.GetTextureByName(name);
	return m_Texture != nullptr;
}
