/*
 * Draws a set of terrain labels within one effect pass. Each label is tested against the view by
 * its bounds and against the distance limit on the ground, and then joins the pending run or
 * forces that run out first. A run shares one fade, font and vertex format, so whatever is pending
 * has to be drawn before an effect parameter changes.
 */
#include "maprender/MapLabel.h"

#include <algorithm>

#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"

namespace
{
// The fade runs over the outer part of the distance: from 0.49 of the squared distance out.
constexpr float LABEL_FADE_START = 0.49f;

bool IsLabelInView(const CCamera& camera, const MapLabel& label)
{
	// A positive plane value means outside. The box corner with the lowest value is tested, so a
	// label is dropped once its whole box lies beyond one side plane.
	for (int plane = CCamera::PLANE_LEFT; plane <= CCamera::PLANE_BOTTOM; ++plane)
	{
		const SPlane& p = camera.GetFrustumPlane(plane);
		const float x = p.a > 0.0f ? label.minimum[0] : label.maximum[0];
		const float y = p.b > 0.0f ? label.minimum[1] : label.maximum[1];
		const float z = p.c > 0.0f ? label.minimum[2] : label.maximum[2];
		if (p.a * x + p.b * y + p.c * z + p.d > 0.0f)
			return false;
	}
	return true;
}

// Squared distance on the ground from the eye to the nearest point of the label's bounds.
float GroundDistanceSquared(const CCamera& camera, const MapLabel& label)
{
	const SVector3& eye = camera.GetEye();
	// Clamping gives 0 on an axis where the eye is within the box, so a label right below the eye
	// has distance 0.
	const float dx = eye.x - std::clamp(eye.x, label.minimum[0], label.maximum[0]);
	const float dz = eye.z - std::clamp(eye.z, label.minimum[2], label.maximum[2]);
	return dx * dx + dz * dz;
}
}

void DrawMapLabels(CGraphics& graphics, CShaderEffect& effect, const CCamera& camera, const MapLabelSet& labels, float maxSquaredDistance,
	float opacity)
{
	if (opacity <= 0.0f || labels.empty())
		return;
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	effect.SetFloat(effect.GetParameterByName(0, "vTargetOpacity"), opacity);
	const EffectHandle texture = effect.GetParameterByName(0, "tex0");
	const EffectHandle fadeHandle = effect.GetParameterByName(0, "vFade");
	const bool limited = maxSquaredDistance > 0.0f;
	// With a limit of 10000 the band is 5100: full strength up to 4900, half at 7450, nothing at
	// 10000.
	const float band = (1.0f - LABEL_FADE_START) * maxSquaredDistance;
	// No real fade is negative, so the first label drawn sets its fade and commits, which also
	// carries the opacity set after BeginPass.
	float lastFade = -1.0f;
	const CBitmapFont* lastFont = nullptr;
	// Labels seen one after another with one font and one fade form a run, drawn in one call from their glyphs in
	// order, as the labels one by one would draw them.
	const MapLabel* first = nullptr;
	int runLength = 0;
	std::vector<SWorldLabelVertex> run;
	const auto drawRun = [&] {
		if (runLength == 1)
			first->geometry->Draw(graphics.GetDevice());
		else if (runLength > 1)
		{
			CRenderDevice* device = graphics.GetDevice();
			device->SetFVF(first->geometry->GetFVF());
			device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(run.size() / 3), run.data(), sizeof(SWorldLabelVertex));
		}
		first = nullptr;
		runLength = 0;
		run.clear();
	};
	for (const MapLabel& label : labels)
	{
		if (label.geometry == nullptr || label.geometry->GetVertexCount() == 0 || !IsLabelInView(camera, label))
			continue;
		const float distance = GroundDistanceSquared(camera, label);
		if (limited && distance >= maxSquaredDistance)
			continue;
		const float fade = limited ? std::clamp((maxSquaredDistance - distance) / band, 0.0f, 1.0f) : 1.0f;
		const bool fontChanged = label.font != lastFont && texture != 0;
		// A label can join when its kept vertices match its buffer in count and stride; otherwise
		// it is drawn alone from its own geometry.
		const bool joins = label.vertices.size() == static_cast<std::size_t>(label.geometry->GetVertexCount()) &&
			label.geometry->GetFVF() != 0 && label.geometry->GetStride() == static_cast<int>(sizeof(SWorldLabelVertex));
		// The pending labels still need the old fade and texture, so they go out before either is
		// replaced.
		if (fade != lastFade || fontChanged || !joins || (first != nullptr && first->geometry->GetFVF() != label.geometry->GetFVF()))
			drawRun();
		if (fade != lastFade)
			effect.SetFloat(fadeHandle, fade);
		if (fontChanged)
			effect.SetTexture(texture, graphics.GetTextureManager().GetTexture(label.font->GetPageTexture()));
		if (fade != lastFade || fontChanged)
			effect.CommitChanges();
		lastFade = fade;
		lastFont = fontChanged ? label.font : lastFont;
		if (first == nullptr)
			first = &label;
		++runLength;
		if (joins)
			run.insert(run.end(), label.vertices.begin(), label.vertices.end());
		else
			drawRun();
	}
	drawRun();
	effect.EndPass();
	effect.End();
}
