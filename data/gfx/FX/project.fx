// Pictures projected onto the map (selection rings, target marks): the picture over a quad laid on the ground,
// faded by the projection's pulse and fade-out.

parameters
{
	mat4 WorldViewProjectionMatrix;
	float vAlpha = 1.0;
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Ground()
	{
		uv = vantor_TexCoord0.xy;
		return WorldViewProjectionMatrix * vantor_Position;
	}
}

fragment
{
	vec4 Picture()
	{
		vec4 colour = texture(tex0, uv);
		return vec4(colour.rgb, colour.a * vAlpha);
	}
}

technique Projection
{
	pass
	{
		vertex = Ground;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZWriteEnable = false;
		CullMode = None;
	}
}

technique Additive
{
	pass
	{
		vertex = Ground;
		fragment = Picture;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = One;
		ZWriteEnable = false;
		CullMode = None;
	}
}
