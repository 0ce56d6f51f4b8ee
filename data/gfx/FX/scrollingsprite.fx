// The scrolling sprites: "ScrollTech" moves tex0 along the quad's u axis by CurrentState, wrapping around, so that
// each step of the sprite shows the picture shifted by one step; "tec0", for sprites without a texture, fills the
// quad with a plain grey.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float CurrentState = 0.0;
	sampler2D tex0 { AddressU = Wrap; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Quad()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Plain()
	{
		return vec4(0.6, 0.6, 0.6, 1.0);
	}

	vec4 Scrolled()
	{
		return texture(tex0, vec2(uv.x + CurrentState, uv.y));
	}
}

technique tec0
{
	pass
	{
		vertex = Quad;
		fragment = Plain;
		AlphaBlendEnable = false;
		ZEnable = false;
		CullMode = None;
	}
}

technique ScrollTech
{
	pass
	{
		vertex = Quad;
		fragment = Scrolled;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = false;
		CullMode = None;
	}
}
