// Names written on the map: glyph quads lying on the terrain, drawn with the font's page, faded by distance and by
// the map's near and far fades.

parameters
{
	mat4 ViewProjectionMatrix;
	float vTargetOpacity = 1.0;
	float vFade = 1.0;
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Name()
	{
		uv = vantor_TexCoord0.xy;
		return ViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Ink()
	{
		float coverage = texture(tex0, uv).a;
		return vec4(0.08, 0.06, 0.04, coverage * vTargetOpacity * vFade * 0.85);
	}
}

technique mapname
{
	pass
	{
		vertex = Name;
		fragment = Ink;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		// A glyph lies flat on the mean of the ground under its corners, and a hill under its middle would cut it:
		// names are written over the ground whatever rises under them.
		ZEnable = false;
		ZWriteEnable = false;
		CullMode = None;
	}
}
