// The frame passes of the graphics object: scene brackets, the interface and top layers, the frame rate and the viewports.
#include "graphics/Graphics.h"

#include <algorithm>

#include "core/Clock.h"
#include "graphics/GfxType.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Viewport.h"

namespace
{
	// Both counters are shared by all graphics objects and start again at each BeginScene, so they
	// cover only what was counted since the last one.
	int g_Rendered3DObjects = 0;
	int g_Rendered2DObjects = 0;

	void ResetRenderCounters()
	{
		g_Rendered3DObjects = 0;
		g_Rendered2DObjects = 0;
	}

	// The effect and technique the interface pass draws an object with: its own, else its source type's.
	CShaderEffect* InterfaceEffectOf(const CRenderObject& object)
	{
		if (object.GetEffect() != nullptr || object.GetSourceType() == nullptr)
			return object.GetEffect();
		return object.GetSourceType()->GetEffect();
	}

	// Falls back independently of the effect: an object with its own effect but an empty state
	// name still takes its source type's technique.
	const std::string& InterfaceTechniqueOf(const CRenderObject& object)
	{
		if (!object.GetStateName().empty() || object.GetSourceType() == nullptr)
			return object.GetStateName();
		return object.GetSourceType()->GetTechniqueName();
	}

	uint16_t PackedLow(uint32_t packed)
	{
		return static_cast<uint16_t>(packed & 0xFFFF);
	}

	uint16_t PackedHigh(uint32_t packed)
	{
		return static_cast<uint16_t>(packed >> 16);
	}
}

int CGraphics::GetRendered3DObjects()
{
	return g_Rendered3DObjects;
}

int CGraphics::GetRendered2DObjects()
{
	return g_Rendered2DObjects;
}

void CGraphics::CountRendered3DObject()
{
	++g_Rendered3DObjects;
}

void CGraphics::BeginScene(bool clear)
{
	ResetRenderCounters();
	m_Device->BeginScene();
	if (clear)
		Clear();
}

void CGraphics::EndScene()
{
	m_Device->EndScene();
}

// The frame is counted even when nothing is shown. A lost device clears the ready flag, and later
// calls then return RESULT_OK without touching the device until the flag is set again.
RenderResult CGraphics::Present()
{
	++m_PresentedFrames;
	if (!m_DeviceReady || !m_Device)
		return RESULT_OK;
	const RenderResult result = m_Device->Present();
	if (result == RESULT_DEVICE_LOST)
		m_DeviceReady = false;
	return result;
}

// Pass false for ownScene when a scene is already open, since scenes can't nest. The result is the
// clock's time in milliseconds after drawing, not the time the drawing took.
uint32_t CGraphics::RenderScene(CViewport& viewport, CScene& scene, bool ownScene)
{
	if (ownScene)
		BeginScene(false);
	RenderViewportScene(viewport, scene);
	if (ownScene)
		EndScene();
	UpdateFramesPerSecond();
	return static_cast<uint32_t>(m_Clock->GetSeconds() * 1000.0);
}

// Counts calls of RenderScene, so two viewports drawn in one frame count twice. The rate is
// renewed once more than a second has passed: 61 calls in 1016 ms give 61 * 1000 / 1016, about 60.
void CGraphics::UpdateFramesPerSecond()
{
	const double now = m_Clock->GetSeconds() * 1000.0;
	++m_FrameCount;
	const double elapsed = now - m_LastRateUpdate;
	if (elapsed <= 1000.0)
		return;
	m_FramesPerSecond = static_cast<float>(m_FrameCount * 1000.0 / elapsed);
	m_FrameCount = 0;
	m_LastRateUpdate = now;
}

void CGraphics::SetupScreenSpace()
{
	CRenderDevice& device = *m_Device;
	const CCamera& camera = m_DefaultViewport->GetCamera();
	device.SetViewport(m_DefaultViewport->GetViewportRect());
	device.SetTransform(TRANSFORM_VIEW, camera.GetViewMatrix());
	device.SetTransform(TRANSFORM_PROJECTION, camera.GetProjectionMatrix());
	device.SetTexture(0, nullptr);
	device.SetRenderState(RS_ALPHABLENDENABLE, 0);
	device.SetRenderState(RS_LIGHTING, 0);
	// With the depth test off, drawing order alone decides what lies on top.
	device.SetRenderState(RS_ZENABLE, 0);
	device.SetRenderState(RS_ZWRITEENABLE, 0);
	device.SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
	device.SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
	SMatrix identity;
	SetIdentity(identity);
	// Replaces the camera matrices set above: from here one unit is one pixel, with the origin in
	// the middle of the screen.
	device.SetTransform(TRANSFORM_VIEW, identity);
	device.SetTransform(TRANSFORM_PROJECTION,
		MatrixOrthoRH(static_cast<float>(m_ScreenWidth), static_cast<float>(m_ScreenHeight), 0.0f, 1.0f));
}

void CGraphics::SetPickPoint(float x, float y)
{
	m_PickX = x;
	m_PickY = y;
}

// Walks parents before children and siblings in list order, so later entries lie on top; Pick
// reads m_UnderPickPoint backwards for that reason. It only appends, so callers clear the lists
// first. With queue false the hit lists are rebuilt without drawing or updating anything.
void CGraphics::CollectInterfaceObjects(const SMatrix& parent, CRenderObject* first, bool queue)
{
	for (CRenderObject* object = first; object != nullptr; object = object->GetNext())
	{
		const bool shown = object->IsShown();
		// A hidden object can still have shown children, so it is walked and its offset still
		// counts for them.
		const bool descend = object->GetFirstChild() != nullptr && object->AreChildrenShown();
		if (!shown && !descend)
			continue;
		SMatrix world = parent;
		// Only offsets add up; rotation and scale of the local matrix are not taken over. A parent
		// at (10, 5) with a child at (3, 2) puts the child at (13, 7).
		world.m[3][0] += object->GetLocalMatrix().m[3][0];
		world.m[3][1] += object->GetLocalMatrix().m[3][1];
		// The right-handed projection of SetupScreenSpace looks down negative z from 0 to 1, so -1
		// lies on the far plane, still within range.
		world.m[3][2] = -1.0f;
		world.m[3][3] = 1.0f;
		object->SetWorldMatrix(world);
		if (shown)
		{
			if (queue)
			{
				++g_Rendered2DObjects;
				object->UpdateState();
				m_DrawQueue.push_back(object);
			}
			m_Drawn2DObjects.push_back(object);
			// An object holding the capture is listed wherever the point is, as long as
			// m_InputCaptured is false.
			if (object->HitTest(m_PickX, m_PickY, nullptr, SVector3{}, false) != 0.0f || (object->HasCapture() && !m_InputCaptured))
				m_UnderPickPoint.push_back(object);
		}
		if (descend)
			CollectInterfaceObjects(world, object->GetFirstChild(), queue);
	}
}

// Draws the queue in order while changing effects as rarely as it can: neighbours with the same
// effect and technique share one open pass, and runs of quads are gathered into the batch. Each
// Begin and BeginPass must be closed through endEffect before another effect or the batch draws.
void CGraphics::DrawInterfaceQueue()
{
	CRenderDevice& device = *m_Device;
	CShaderEffect* current = nullptr;
	std::string technique;
	const auto endEffect = [&current] {
		if (current == nullptr)
			return;
		current->EndPass();
		current->End();
		current = nullptr;
	};
	for (CRenderObject* object : m_DrawQueue)
	{
		CShaderEffect* effect = InterfaceEffectOf(*object);
		const std::string& name = InterfaceTechniqueOf(*object);
		if (effect != nullptr && object->IsInterfaceQuad())
		{
			SInterfaceQuad quad;
			object->FillInterfaceQuad(quad);
			m_InterfaceBatch.Add(*effect, name, quad, object->IsScissored());
			continue;
		}
		// The quads collected draw before any other object, each batch through its own pass.
		if (!m_InterfaceBatch.IsEmpty())
		{
			// The open pass must end before the batch starts its own. For a queue of quad, quad,
			// text, both quads are drawn here and the text follows, so the order on screen holds.
			endEffect();
			technique.clear();
			m_InterfaceBatch.Flush(device, m_ScissorRect);
		}
		if (effect == nullptr)
		{
			endEffect();
			technique.clear();
		}
		else if (effect != current || name != technique)
		{
			endEffect();
			current = effect;
			technique = name;
			uint32_t passes = 0;
			effect->SetTechnique(name);
			effect->Begin(&passes);
			// Only the first pass is drawn, whatever number Begin reports.
			effect->BeginPass(0);
		}
		// Without an effect the device's own transform places the object; with one, the matrix
		// reaches it only through Render.
		if (current == nullptr)
			device.SetTransform(TRANSFORM_WORLD, object->GetWorldMatrix());
		if (object->IsScissored())
		{
			device.SetRenderState(RS_SCISSORTESTENABLE, 1);
			device.SetScissorRect(m_ScissorRect);
		}
		object->Render(this, m_Device.get(), &object->GetWorldMatrix(), object->GetTime(), object->GetFrame());
		// Switched off after each object, or the next one would be clipped as well.
		if (object->IsScissored())
			device.SetRenderState(RS_SCISSORTESTENABLE, 0);
	}
	// Quads at the end of the queue have no later object to flush them, so the last effect is
	// closed and the batch drawn here.
	endEffect();
	m_InterfaceBatch.Flush(device, m_ScissorRect);
}

// With keepDrawn true the objects are added behind those of the earlier layer, so picking sees
// both. The interface must therefore be drawn before the top layer: its pass clears the lists.
void CGraphics::DrawTwoDimensionalLayer(C2DObject& root, bool keepDrawn)
{
	m_DrawQueue.clear();
	if (!keepDrawn)
	{
		m_UnderPickPoint.clear();
		m_Drawn2DObjects.clear();
	}
	SMatrix identity;
	SetIdentity(identity);
	CollectInterfaceObjects(identity, &root, true);
	DrawInterfaceQueue();
}

void CGraphics::RenderInterface(bool ownScene)
{
	if (ownScene)
		BeginScene(false);
	SetupScreenSpace();
	DrawTwoDimensionalLayer(m_InterfaceRoot, false);
	// Turns back on the depth states that SetupScreenSpace switched off; blending, lighting and
	// filters stay as the pass left them.
	m_Device->SetRenderState(RS_ZENABLE, 1);
	m_Device->SetRenderState(RS_ZWRITEENABLE, 1);
	if (ownScene)
		EndScene();
}

void CGraphics::RenderTopLayer(bool ownScene)
{
	if (ownScene)
		BeginScene(false);
	SetupScreenSpace();
	DrawTwoDimensionalLayer(m_TopLayerRoot, true);
	m_Device->SetRenderState(RS_ZENABLE, 1);
	m_Device->SetRenderState(RS_ZWRITEENABLE, 1);
	if (ownScene)
		EndScene();
}

// Origin and size each pack two 16-bit values, the low half passed first: a size of 0x02580320
// gives 800, then 600. The graphics object owns the viewport, and the returned pointer holds until
// DeleteViewport.
CViewport* CGraphics::CreateViewport(uint32_t origin, uint32_t size, const SVector3& eye, const SVector3& lookAt, const SVector3& up,
	bool orthographic, float fieldOfView, float aspect, float zNear, float zFar, bool pick)
{
	m_Viewports.push_back(std::make_unique<CViewport>(eye, lookAt, up, orthographic, fieldOfView, aspect, zNear, zFar, pick, PackedLow(origin),
		PackedHigh(origin), PackedLow(size), PackedHigh(size)));
	return m_Viewports.back().get();
}

void CGraphics::DeleteViewport(CViewport* viewport)
{
	const auto found = std::find_if(m_Viewports.begin(), m_Viewports.end(), [viewport](const auto& held) { return held.get() == viewport; });
	if (found == m_Viewports.end())
		return;
	// Erasing destroys the viewport, so the current pointer is cleared first and can't dangle. A
	// pointer not in the list has already been ignored above.
	if (m_CurrentViewport == viewport)
		m_CurrentViewport = nullptr;
	m_Viewports.erase(found);
}

void CGraphics::SetFog(float start, float end)
{
	m_FogStart = start;
	m_FogEnd = end;
}
