/*
 * Gives each placed model its own clock and animation while all of them share the type's frames.
 * SetTime and Advance only record a pending step; PrepareRender spends it on the controller and
 * then poses the shared frames. Another entity's prepare or hit test poses the same frames again,
 * so each entity must be prepared right before the type draws it.
 */
#include "graphics/AnimatedMeshEntity.h"

#include "graphics/AnimatedMeshType.h"
#include "graphics/AnimationController.h"
#include "graphics/AnimationSet.h"
#include "graphics/TextureManager.h"

CAnimatedMeshEntity::CAnimatedMeshEntity(CAnimatedMeshType* type, CTextureManager* textures)
	: CGfxEntity(type)
	, m_MeshType(type)
	, m_Textures(textures)
{
	// The copy gets the original's own limits; a type without a controller leaves this one null,
	// and the model then keeps its unanimated frames.
	if (const CAnimationController* original = type->GetController())
		m_Controller = original->Clone(original->GetMaxNumAnimationOutputs(), original->GetMaxNumAnimationSets(), original->GetMaxNumTracks(),
			original->GetMaxNumEvents());
	if (m_Controller != nullptr)
		m_Controller->AdvanceTime(0.0);
}

CAnimatedMeshEntity::~CAnimatedMeshEntity() = default;

float CAnimatedMeshEntity::HitTest(float, float, const SMatrix*, const SVector3& ray, bool pointMode)
{
	// The posed frames carry the world matrix already.
	m_MeshType->UpdateFrameMatrices(m_MeshType->GetRootFrame(), GetWorldMatrix());
	return m_MeshType->Intersect(SMatrix(), ray.x, ray.y, ray.z, pointMode);
}

void CAnimatedMeshEntity::SetTime(float time)
{
	// A negative clock means not started: taking the given time makes the first step 0.
	if (m_Clock < 0.0f)
		m_Clock = time;
	Advance(time - m_Clock);
	// Advance has moved the clock already; assigning the time keeps rounding from building up.
	m_Clock = time;
}

void CAnimatedMeshEntity::SetFrame(int phase)
{
	m_Phase = static_cast<uint16_t>(phase);
}

void CAnimatedMeshEntity::Advance(float step)
{
	if (m_Clock < 0.0f)
		m_Clock = step;
	m_PendingStep = step;
	m_Clock += step;
}

void CAnimatedMeshEntity::PrepareRender()
{
	if (m_Controller != nullptr)
	{
		// For a period of 4, phase 1 places the track at 0.999, just short of the quarter.
		if (m_Phase >= 0)
			if (const CAnimationSet* set = m_Controller->GetAnimationSet(0))
				m_Controller->SetTrackPosition(0, set->GetPeriod() * 0.25 * m_Phase - 0.001);
		m_Controller->AdvanceTime(m_PendingStep);
	}
	if (m_Texture != nullptr)
		m_MeshType->SetTextTexture(m_Texture);
	m_MeshType->UpdateFrameMatrices(m_MeshType->GetRootFrame(), GetWorldMatrix());
	// Cleared so that a second prepare without a new step does not move the animation again.
	m_PendingStep = 0.0f;
}

bool CAnimatedMeshEntity::SetName(const std::string& textureFile)
{
	m_Textures->LoadTexture(textureFile, true, false);
	m_Texture = m_Textures->GetTextureByName(textureFile);
	return true;
}

void CAnimatedMeshEntity::PlayOnce(int set)
{
	if (m_Controller == nullptr || set < 0)
		return;
	const CAnimationSet* played = m_Controller->GetAnimationSet(static_cast<uint32_t>(set));
	if (played == nullptr)
		return;
	m_Controller->SetTrackAnimationSet(0, static_cast<uint32_t>(set));
	m_Controller->SetTrackEnable(0, true);
	m_Controller->SetTrackWeight(0, 1.0f);
	m_Controller->SetTrackSpeed(0, 1.0f);
	// Events left from an earlier play could disable or fade the track in the middle of this one,
	// so they go before new ones are keyed.
	m_Controller->UnkeyAllTrackEvents(0);
	m_Controller->SetTrackPosition(0, 0.0);
	const double now = m_Controller->GetTime();
	const double period = played->GetPeriod();
	// Keys are in the controller's global time, not the track's: at time 10 a set of period 2 is
	// switched off at 12.
	m_Controller->KeyTrackEnable(0, false, now + period);
	m_Controller->KeyTrackSpeed(0, 0.0f, now, period);
	m_Controller->KeyTrackWeight(0, 0.0f, now, period);
}

bool CAnimatedMeshEntity::PlayAnimation(const std::string& name)
{
	return m_MeshType->PlayAnimation(name);
}
