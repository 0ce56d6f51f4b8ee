// The progress bars: CurrentState is the fill level in the u coordinates of the bar (the progress times the share of
// the fill texture its power-of-two size leaves used). The filled part runs from vFirstColor at the bar's start to
// vSecondColor at the front of the fill. "ColorProgress" draws the fill over tex1 and shows tex0 beyond it; "tec0",
// for bars without both textures, draws the fill plain over a dark, half-clear field.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float CurrentState = 0.0;
	vec4 vFirstColor = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 vSecondColor = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

common
{
	const vec4 EMPTY_FIELD = vec4(0.05, 0.06, 0.08, 0.6);
}

vertex
{
	vec4 Bar()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	bool Filled()
	{
		return uv.x < CurrentState;
	}

	vec4 FillColour()
	{
		return mix(vFirstColor, vSecondColor, clamp(uv.x / max(CurrentState, 0.0001), 0.0, 1.0));
	}

	vec4 Plain()
	{
		return Filled() ? FillColour() : EMPTY_FIELD;
	}

	vec4 Textured()
	{
		return Filled() ? texture(tex1, uv) * FillColour() : texture(tex0, uv);
	}
}

technique tec0
{
	pass
	{
		vertex = Bar;
		fragment = Plain;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}

technique ColorProgress
{
	pass
	{
		vertex = Bar;
		fragment = Textured;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}
