// The 3D scene pass of the graphics object: a scene's objects through a viewport's camera, and the camera values of the effects.
#include "graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <map>
#include <vector>

#include "graphics/BattleArrowEntity.h"
#include "graphics/BillboardQueue.h"
#include "graphics/Camera.h"
#include "graphics/EntityBatches.h"
#include "graphics/Light.h"
#include "graphics/MeshPart.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderDevice.h"
#include "graphics/Scene.h"
#include "graphics/ShaderEffect.h"
#include "graphics/ShadowLayer.h"
#include "graphics/StaticMeshBatch.h"
#include "graphics/StaticMeshLayer.h"
#include "graphics/Viewport.h"
#include "script/GraphicsSettings.h"

namespace
{
	// The light of a scene without lights: from above at a slant, white, with a soft ambient.
	const SVector3 DEFAULT_LIGHT_COLOR{1.0f, 1.0f, 1.0f};
	const SVector3 DEFAULT_LIGHT_AMBIENT{0.4f, 0.4f, 0.4f};

	SVector3 SceneVectorSubtract(const SVector3& a, const SVector3& b)
	{
		return SVector3{a.x - b.x, a.y - b.y, a.z - b.z};
	}

	SVector3 SceneVectorCross(const SVector3& a, const SVector3& b)
	{
		return SVector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
	}

	// The vector scaled to length 1; the zero vector stays.
	SVector3 SceneVectorNormalize(const SVector3& v)
	{
		const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
		return length > 0.0f ? SVector3{v.x / length, v.y / length, v.z / length} : v;
	}

	// A shadow lies this far over the level of its model's foot, clear of the ground's own depth.
	constexpr float SHADOW_LIFT = 0.15f;
	// The steepest fall the shadow effect ("LOWEST_FALL") takes the light at.
	constexpr float SHADOW_LOWEST_FALL = 0.35f;
	const char* const SHADOW_TECHNIQUE = "Ground";

	// The light direction effects get: down from above and behind.
	SVector3 SceneLightDirection()
	{
		return SceneVectorNormalize(SVector3{-1.0f, -1.0f, 0.5f});
	}

	void SetEffectVector(CShaderEffect& effect, const char* name, const SVector3& value)
	{
		if (const EffectHandle handle = effect.GetParameterByName(0, name))
		{
			const float values[3] = {value.x, value.y, value.z};
			effect.SetFloatArray(handle, values, 3);
		}
	}

	void SetEffectMatrix(CShaderEffect& effect, const char* name, const SMatrix& value)
	{
		if (const EffectHandle handle = effect.GetParameterByName(0, name))
			effect.SetMatrix(handle, value);
	}

	SVector3 ColorVector3(const SColorValue& color)
	{
		return SVector3{color.r, color.g, color.b};
	}

	// A mesh part with the object that draws it.
	struct SQueuedPart
	{
		CRenderObject* object;
		CMeshPart* part;
	};

	// The tint a part takes from its object: the owner's colour on an owner-coloured part, else the object's colour.
	const CColor& PartTint(const CRenderObject& object, const CMeshPart& part)
	{
		return part.IsOwnerColoured() ? object.GetOwnerColour() : object.GetColor();
	}

	// Takes the parts that draw without an effect out of the texture groups into the batch, which merges them; with
	// merging off the batch is left empty.
	void MergeStaticParts(CStaticMeshBatch& batch, std::map<int, std::vector<SQueuedPart>>& opaque, CRenderDevice& device, bool merging)
	{
		batch.Begin();
		for (auto& [slot, group] : opaque)
			if (merging)
				std::erase_if(group, [&batch, slot = slot](const SQueuedPart& queued) {
					const CColor& color = PartTint(*queued.object, *queued.part);
					const bool tinted = !color.IsWhite();
					return batch.Queue(slot, *queued.part, queued.object->GetWorldMatrix(), tinted, tinted ? color.ToARGB() : 0,
						queued.object->GetColorFlag());
				});
		batch.Prepare(device);
	}
}

void CGraphics::SetCameraParameters(CShaderEffect& effect, const CCamera& camera, const CViewport& viewport)
{
	const SVector3& eye = camera.GetEye();
	const SVector3 look = SceneVectorNormalize(SceneVectorSubtract(camera.GetLookAt(), eye));
	const SVector3 right = SceneVectorNormalize(SceneVectorCross(look, camera.GetUp()));
	SetEffectVector(effect, "vCamPos", eye);
	SetEffectVector(effect, "CameraPosition", eye);
	SetEffectVector(effect, "vCamLookAtDir", look);
	SetEffectVector(effect, "vCamRightDir", right);
	SetEffectVector(effect, "vCamUpDir", SceneVectorNormalize(SceneVectorCross(right, look)));
	SetEffectVector(effect, "vLightDir", SceneLightDirection());
	const CCamera& view = viewport.GetCamera();
	SetEffectMatrix(effect, "ViewMatrix", view.GetViewMatrix());
	SetEffectMatrix(effect, "InvViewMatrix", view.GetInverseViewMatrix());
	SetEffectMatrix(effect, "ViewProjectionMatrix", view.GetViewProjectionMatrix());
	SetEffectMatrix(effect, "InvViewProjMatrix", view.GetInverseViewProjectionMatrix());
}

int CGraphics::RenderBatches(CViewport& viewport)
{
	m_CurrentViewport = &viewport;
	return DrawEntityBatches(*this, m_Device.get(), viewport.GetCamera());
}

void CGraphics::SetSceneStages()
{
	CRenderDevice& device = *m_Device;
	device.SetTexture(0, nullptr);
	device.SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device.SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device.SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device.SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
	device.SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
	device.SetTextureStageState(0, TSS_ALPHAARG2, TA_CURRENT);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	device.SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
	device.SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device.SetTextureStageState(1, TSS_ALPHAARG1, TA_TEXTURE);
}

void CGraphics::DrawSelfRendered(CRenderObject& object)
{
	CRenderDevice& device = *m_Device;
	device.SetTransform(TRANSFORM_WORLD, object.GetWorldMatrix());
	const uint32_t depth = object.IsNoDepth() ? 0 : 1;
	if (device.GetRenderState(RS_ZENABLE) != depth)
		device.SetRenderState(RS_ZENABLE, depth);
	const uint32_t blending = device.GetRenderState(RS_ALPHABLENDENABLE);
	if (blending == 0)
		device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	object.OnBeforeRender();
	object.Render(this, m_Device.get(), &object.GetWorldMatrix(), object.GetTime(), 0);
	if (blending == 0)
		device.SetRenderState(RS_ALPHABLENDENABLE, 0);
}

void CGraphics::FillRenderContext(const CViewport& viewport, const CScene& scene, SRenderContext& context) const
{
	SetIdentity(context.world);
	context.view = viewport.GetCamera().GetViewMatrix();
	context.projection = viewport.GetCamera().GetProjectionMatrix();
	context.lightDirection = SceneLightDirection();
	context.lightColor = DEFAULT_LIGHT_COLOR;
	context.lightAmbient = DEFAULT_LIGHT_AMBIENT;
	if (!scene.GetLights().empty())
	{
		const SLight& light = scene.GetLights().front()->GetLight();
		context.lightDirection = SceneVectorNormalize(SVector3{light.direction[0], light.direction[1], light.direction[2]});
		context.lightColor = ColorVector3(light.diffuse);
		context.lightAmbient = ColorVector3(light.ambient);
	}
	context.fogStart = m_FogStart;
	context.fogEnd = m_FogEnd;
}

void CGraphics::DrawPartWithEffect(CRenderObject& object, CMeshPart& part, SRenderContext& context, bool special)
{
	CShaderEffect* effect = part.GetEffect();
	if (effect != nullptr && special && object.IsSpecial())
	{
		EffectHandle technique = effect->GetTechniqueByName(object.GetTypeString2());
		if (technique == 0)
			effect->FindNextValidTechnique(0, &technique);
		effect->SetTechnique(technique);
	}
	else if (effect != nullptr && part.GetDefaultTechnique() != 0)
		effect->SetTechnique(part.GetDefaultTechnique());
	CMeshPart::RenderWithEffect(*this, context, part, PartTint(object, part), object.GetColorFlag());
}

void CGraphics::DrawObjectParts(CRenderObject& object, SRenderContext& context)
{
	for (CMeshPart* part : *object.GetMeshParts())
	{
		m_Device->SetTransform(TRANSFORM_WORLD, object.GetWorldMatrix());
		context.world = object.GetWorldMatrix();
		DrawPartWithEffect(object, *part, context, false);
	}
}

bool CGraphics::HasModelShadows() const
{
	return m_Settings.HasShadows() && m_ShadowMapSupported && m_ShadowEffect;
}

void CGraphics::RenderModelShadows(const CViewport& viewport, const CScene& scene, const std::vector<CRenderObject*>& outOfView,
	const SRenderContext& context)
{
	if (!HasModelShadows())
		return;
	CRenderDevice& device = *m_Device;
	const ERenderState kept[] = {RS_ZENABLE, RS_ZWRITEENABLE, RS_ZFUNC, RS_ALPHABLENDENABLE, RS_SRCBLEND, RS_DESTBLEND, RS_CULLMODE};
	uint32_t values[std::size(kept)];
	for (size_t i = 0; i < std::size(kept); ++i)
		values[i] = device.GetRenderState(kept[i]);
	m_DrawingShadows = true;
	m_ShadowLight = context.lightDirection;
	m_ShadowViewProjection = MatrixMultiply(viewport.GetCamera().GetViewMatrix(), viewport.GetCamera().GetProjectionMatrix());
	CCamera::FrustumPlanes(m_ShadowViewProjection, m_ShadowFrustum);
	m_FixedShadows.clear();
	m_AnimatedShadows = false;
	CastShadows(scene, outOfView);
	// The fixed models' shadows are the same from frame to frame while the view and the models stay: their layer is
	// drawn against the ground alone, and laid, or the shadows drawn, after the animated models' shadows.
	const auto drawFixed = [this] {
		for (const auto& [type, world] : m_FixedShadows)
			PressShadow(*type, world);
		EndShadows();
	};
	if (!m_FixedShadows.empty() && !m_ShadowLayer)
	{
		m_ShadowLayer = std::make_unique<CShadowLayer>(*this);
		AddDeviceResource(m_ShadowLayer.get());
	}
	const bool layered =
		!m_FixedShadows.empty() && m_ShadowLayer->Prepare(m_FixedShadows, m_ShadowViewProjection, m_ShadowLight, m_ShadowEffect.Get(), m_ShadowGround, drawFixed);
	m_AnimatedShadows = true;
	CastShadows(scene, outOfView);
	EndShadows();
	m_AnimatedShadows = false;
	if (layered)
		m_ShadowLayer->Lay();
	else
		drawFixed();
	m_DrawingShadows = false;
	for (size_t i = 0; i < std::size(kept); ++i)
		device.SetRenderState(kept[i], values[i]);
}

void CGraphics::CastShadows(const CScene& scene, const std::vector<CRenderObject*>& outOfView)
{
	for (CRenderObject* object : scene.GetObjects())
		if (object->IsShownAndVisible())
			object->RenderShadow(*this);
	for (CRenderObject* object : outOfView)
		object->RenderShadow(*this);
}

void CGraphics::BeginShadows()
{
	if (m_ShadowsBegun)
		return;
	// The effect is begun once for the shadows drawn together, and a one-pass effect's pass stays open: each shadow
	// then sets only its own placing, instead of switching programs and states to the shadow's and back.
	CShaderEffect& effect = *m_ShadowEffect.Get();
	effect.SetTechnique(SHADOW_TECHNIQUE);
	SetEffectMatrix(effect, "ViewProjectionMatrix", m_ShadowViewProjection);
	if (const EffectHandle handle = effect.GetParameterByName(0, "LightDirection"))
		effect.SetVector(handle, SVector4{m_ShadowLight.x, m_ShadowLight.y, m_ShadowLight.z, 0.0f});
	m_ShadowPasses = 0;
	effect.Begin(&m_ShadowPasses);
	if (m_ShadowPasses == 1)
		effect.BeginPass(0);
	m_ShadowsBegun = true;
}

void CGraphics::EndShadows()
{
	if (!m_ShadowsBegun)
		return;
	CShaderEffect& effect = *m_ShadowEffect.Get();
	if (m_ShadowPasses == 1)
		effect.EndPass();
	effect.End();
	m_ShadowsBegun = false;
}

void CGraphics::DrawModelShadow(CObjectType& type, const SMatrix& world)
{
	if (!m_DrawingShadows || m_ShadowEffect.Get() == nullptr || type.IsAnimated() != m_AnimatedShadows)
		return;
	if (m_AnimatedShadows)
		PressShadow(type, world);
	else
		m_FixedShadows.emplace_back(&type, world);
}

void CGraphics::PressShadow(CObjectType& type, const SMatrix& world)
{
	BeginShadows();
	CShaderEffect& effect = *m_ShadowEffect.Get();
	SetEffectMatrix(effect, "WorldMatrix", world);
	if (const EffectHandle handle = effect.GetParameterByName(0, "GroundHeight"))
		effect.SetFloat(handle, world.m[3][1] + SHADOW_LIFT);
	if (m_ShadowPasses == 1)
	{
		effect.CommitChanges();
		type.DrawShadowGeometry(m_Device.get());
		return;
	}
	for (uint32_t pass = 0; pass < m_ShadowPasses; ++pass)
	{
		effect.BeginPass(pass);
		effect.CommitChanges();
		type.DrawShadowGeometry(m_Device.get());
		effect.EndPass();
	}
}

bool CGraphics::IsModelShadowInView(const CObjectType& type, const SMatrix& world) const
{
	SVector3 low;
	SVector3 high;
	const float lightLength = std::sqrt(m_ShadowLight.x * m_ShadowLight.x + m_ShadowLight.y * m_ShadowLight.y + m_ShadowLight.z * m_ShadowLight.z);
	if (!m_DrawingShadows || lightLength <= 0.0f || !type.GetOwnBox(low, high))
		return true;
	// The shadow effect presses each point along the light onto the foot's level, the fall taken at least this steep.
	const SVector3 light{m_ShadowLight.x / lightLength, m_ShadowLight.y / lightLength, m_ShadowLight.z / lightLength};
	const float fall = std::max(-light.y, SHADOW_LOWEST_FALL);
	const float ground = world.m[3][1] + SHADOW_LIFT;
	const SBox model = SBox::Placed(low, high, world);
	SBox reach = model;
	for (int corner = 0; corner < 8; ++corner)
	{
		const SVector3 point{(corner & 1) != 0 ? model.maximum.x : model.minimum.x, (corner & 2) != 0 ? model.maximum.y : model.minimum.y,
			(corner & 4) != 0 ? model.maximum.z : model.minimum.z};
		const float along = (point.y - ground) / fall;
		reach.Take({point.x + light.x * along, ground, point.z + light.z * along});
	}
	return CCamera::ClassifyBox(m_ShadowFrustum, reach) != CCamera::BOX_OUTSIDE;
}

void CGraphics::GetPassTransforms(SMatrix& view, SMatrix& projection) const
{
	if (m_CurrentViewport != nullptr)
	{
		view = m_CurrentViewport->GetCamera().GetViewMatrix();
		projection = m_CurrentViewport->GetCamera().GetProjectionMatrix();
		return;
	}
	view = m_Device->GetTransform(TRANSFORM_VIEW);
	projection = m_Device->GetTransform(TRANSFORM_PROJECTION);
}

void CGraphics::RenderViewportScene(CViewport& viewport, CScene& scene, const std::vector<CRenderObject*>& outOfView)
{
	if (scene.GetObjects().empty())
		return;
	CRenderDevice& device = *m_Device;
	const CCamera& camera = viewport.GetCamera();
	m_CurrentViewport = &viewport;
	device.SetSamplerState(0, SAMP_MINFILTER, TEXF_ANISOTROPIC);
	device.SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
	device.SetViewport(viewport.GetViewportRect());
	device.SetTransform(TRANSFORM_VIEW, camera.GetViewMatrix());
	device.SetTransform(TRANSFORM_PROJECTION, camera.GetProjectionMatrix());
	SetSceneStages();
	SMatrix identity;
	SetIdentity(identity);
	device.SetTransform(TRANSFORM_WORLD, identity);
	const bool lit = scene.ApplyLights(device) > 0;
	device.SetRenderState(RS_LIGHTING, lit ? 1 : 0);
	device.SetRenderState(RS_SPECULARENABLE, lit ? 1 : 0);
	// A scaled model is lit by normals of length 1, as its merged parts are.
	device.SetRenderState(RS_NORMALIZENORMALS, lit ? 1 : 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	for (CShaderEffect* effect : m_EffectManager.GetEffects())
		if (effect != nullptr)
		{
			SetEffectMatrix(*effect, "ViewMatrix", camera.GetViewMatrix());
			SetEffectMatrix(*effect, "ProjectionMatrix", camera.GetProjectionMatrix());
		}

	// The shadows lie on the ground the map has drawn, under every model drawn next.
	if (HasModelShadows())
	{
		SRenderContext shadowContext;
		FillRenderContext(viewport, scene, shadowContext);
		RenderModelShadows(viewport, scene, outOfView, shadowContext);
		SetSceneStages();
	}

	// Mesh parts wait for the objects that draw themselves: opaque ones by texture, so that each is bound once. Each
	// queued pair holds its part itself, so a part draws whatever its number and whether or not its type registered it.
	std::map<int, std::vector<SQueuedPart>> opaque;
	std::vector<CRenderObject*> transparent;
	std::vector<CRenderObject*> noDepth;
	for (CRenderObject* object : scene.GetObjects())
	{
		if (!object->IsShownAndVisible())
			continue;
		CountRendered3DObject();
		const std::vector<CMeshPart*>* parts = object->GetMeshParts();
		if (parts == nullptr)
			DrawSelfRendered(*object);
		else if (object->IsTransparent())
			transparent.push_back(object);
		else if (object->IsNoDepth())
			noDepth.push_back(object);
		else
			for (CMeshPart* part : *parts)
				opaque[part->GetTextureSlot(0)].push_back({object, part});
	}
	// The billboards and battle arrows the objects queued while rendering, each queue drawn once and emptied.
	DrawBillboardQueue(*this, GetBillboardQueue());
	CBattleArrowEntity::DrawLists(*this);
	RenderExtraObjects();
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);

	SRenderContext context;
	FillRenderContext(viewport, scene, context);
	SetSceneStages();
	if (!m_StaticMeshes)
		m_StaticMeshes = std::make_unique<CStaticMeshBatch>();
	MergeStaticParts(*m_StaticMeshes, opaque, device, m_MergingStaticMeshes);
	const auto slotTexture = [this](int slot) { return slot >= 0 && slot < CTextureManager::SLOT_COUNT ? m_TextureManager.GetTexture(slot) : nullptr; };
	std::vector<CStaticMeshLayer::SSection> sections;
	for (const auto& [slot, group] : opaque)
		sections.emplace_back(slot, slotTexture(slot));
	if (!m_StaticLayer)
	{
		m_StaticLayer = std::make_unique<CStaticMeshLayer>(*this);
		AddDeviceResource(m_StaticLayer.get());
	}
	const bool laid = m_StaticLayer->Draw(*m_StaticMeshes, sections);
	for (const auto& [slot, group] : opaque)
	{
		device.SetTexture(0, slotTexture(slot));
		if (!laid)
			m_StaticMeshes->DrawSection(*this, slot);
		for (const SQueuedPart& queued : group)
		{
			device.SetTransform(TRANSFORM_WORLD, queued.object->GetWorldMatrix());
			if (queued.part->GetEffect() != nullptr)
			{
				context.world = queued.object->GetWorldMatrix();
				queued.object->OnBeforeRender();
			}
			DrawPartWithEffect(*queued.object, *queued.part, context, true);
		}
	}
	device.SetRenderState(RS_LIGHTING, 0);
	device.SetRenderState(RS_SPECULARENABLE, 0);
	device.SetRenderState(RS_NORMALIZENORMALS, 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	for (CRenderObject* object : transparent)
		DrawObjectParts(*object, context);
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);
	device.SetRenderState(RS_ZENABLE, 0);
	for (CRenderObject* object : noDepth)
		DrawObjectParts(*object, context);
	device.SetRenderState(RS_ZENABLE, 1);
	device.SetTexture(0, nullptr);
}
