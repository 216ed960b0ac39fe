// The three constraints, worked out on the bones' world transforms as the update order
// reaches them: IK (one bone aims, two bones bend like a limb), transform (follow
// another bone) and path (line up along a curve).
#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {

namespace {

float wrapRadians(float r) {
    r = std::fmod(r, 2 * kPi);
    if (r > kPi) r -= 2 * kPi;
    if (r <= -kPi) r += 2 * kPi;
    return r;
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Turns the linear part of `m` by `r` radians.
void turn(AffineTransform& m, float r) {
    float cs = std::cos(r), sn = std::sin(r);
    float a = m.a, b = m.b, c = m.c, d = m.d;
    m.a = cs * a - sn * b;
    m.b = sn * a + cs * b;
    m.c = cs * c - sn * d;
    m.d = sn * c + cs * d;
}

Vec2 linearInverse(const AffineTransform& m, Vec2 v) {
    float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return v;
    return {(m.d * v.x - m.c * v.y) / det, (-m.b * v.x + m.a * v.y) / det};
}

}  // namespace

void Skeleton::applyIk(IkConstraint& c) {
    const IkConstraintData& d = *c.data;
    if (!(c.mix > 0)) return;
    const Bone& target = m_bones[size_t(d.target)];
    Vec2 goal(target.world.tx, target.world.ty);
    Bone& first = m_bones[size_t(d.bones[0])];
    const Bone* firstParent =
        first.data->parent >= 0 ? &m_bones[size_t(first.data->parent)] : nullptr;

    // The local rotation (and x scale) that points `bone` at `at`, worked out in its
    // parent's axes so scaled and mirrored parents come out right.
    auto aim = [&](Bone& bone, const Bone* parent, Vec2 at, float* rotation, float* reach,
                   float* span) {
        bool flip = false;
        AffineTransform m = parentLinear(parent, bone.inherit, &flip);
        Vec2 dir = linearInverse(m, Vec2(at.x - bone.world.tx, at.y - bone.world.ty));
        *reach = length(dir.x, dir.y);
        *span = bone.data->length * std::fabs(bone.ascaleX);
        if (*reach < 1e-5f) {
            *rotation = bone.arotation;
            return;
        }
        float r = radToDeg(std::atan2(dir.y, dir.x)) - bone.ashearX;
        if (bone.ascaleX < 0) r += 180;
        *rotation = bone.arotation + wrapDegrees(r - bone.arotation);
    };

    if (d.bones.size() == 1) {
        float rotation = 0, reach = 0, span = 0;
        aim(first, firstParent, goal, &rotation, &reach, &span);
        first.arotation += wrapDegrees(rotation - first.arotation) * c.mix;
        if ((c.compress || c.stretch) && span > 1e-4f &&
            ((c.compress && reach < span) || (c.stretch && reach > span))) {
            float s = (reach / span - 1) * c.mix + 1;
            first.ascaleX *= s;
            if (d.uniform) first.ascaleY *= s;
        }
        updateWorld(first);
        return;
    }

    // Two bones: a parent and its child, bent at the child's origin.
    Bone& parent = first;
    Bone& child = m_bones[size_t(d.bones[1])];
    bool flip = false;
    AffineTransform m = parentLinear(firstParent, parent.inherit, &flip);
    const float startParent = parent.arotation, startChild = child.arotation;
    updateWorld(child);

    // Everything in the parent's parent axes, from the parent's origin.
    Vec2 origin(parent.world.tx, parent.world.ty);
    auto local = [&](Vec2 p) { return linearInverse(m, p - origin); };
    Vec2 tipWorld = child.world.apply({child.data->length, 0});
    Vec2 toChild = local(Vec2(child.world.tx, child.world.ty));
    Vec2 toGoal = local(goal);
    auto childSpan = [&] {
        Vec2 span = local(tipWorld) - toChild;
        return length(span.x, span.y);
    };
    float a = length(toChild.x, toChild.y);
    float b = childSpan();
    float unit = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    float dist = length(toGoal.x, toGoal.y);

    if (c.stretch && a + b > 1e-4f && dist > a + b) {
        float s = (dist / (a + b) - 1) * c.mix + 1;
        parent.ascaleX *= s;
        if (d.uniform) parent.ascaleY *= s;
        updateWorld(parent);
        updateWorld(child);
        tipWorld = child.world.apply({child.data->length, 0});
        toChild = local(Vec2(child.world.tx, child.world.ty));
        a = length(toChild.x, toChild.y);
        b = childSpan();
    }
    // Softness: the last stretch of reach is eased, so the limb does not snap straight.
    float soft = unit > 1e-6f ? c.softness / unit : c.softness;
    if (soft > 0 && dist > 1e-5f) {
        float excess = dist - (a + b - soft);
        if (excess > 0) {
            float q = std::min(1.f, excess / (2 * soft)) - 1;
            float eased = a + b - soft + soft * (1 - q * q);
            toGoal = toGoal * (eased / dist);
            dist = eased;
        }
    }
    if (a < 1e-5f) return;  // the child sits on the parent's origin: nothing bends

    // Bending counter-clockwise in a mirrored parent's own axes is clockwise here.
    int bend = c.bendDirection >= 0 ? 1 : -1;
    if (parent.ascaleX * parent.ascaleY < 0) bend = -bend;
    float bendAngle = 0;
    if (b > 1e-5f) {
        float cosine = (dist * dist - a * a - b * b) / (2 * a * b);
        bendAngle = std::acos(std::clamp(cosine, -1.f, 1.f)) * float(bend);
    }
    float upper = std::atan2(toGoal.y, toGoal.x) -
                  std::atan2(b * std::sin(bendAngle), a + b * std::cos(bendAngle));
    float turnBy = radToDeg(wrapRadians(upper - std::atan2(toChild.y, toChild.x)));
    float solvedParent = parent.arotation + turnBy;

    // With the parent solved fully, point the child at where the chain's tip lands.
    parent.arotation = solvedParent;
    updateWorld(parent);
    updateWorld(child);
    Vec2 tip = Vec2(a * std::cos(upper) + b * std::cos(upper + bendAngle),
                    a * std::sin(upper) + b * std::sin(upper + bendAngle));
    Vec2 tipAt = origin + Vec2(m.a * tip.x + m.c * tip.y, m.b * tip.x + m.d * tip.y);
    float solvedChild = child.arotation, reach = 0, span = 0;
    if (b > 1e-5f) aim(child, &parent, tipAt, &solvedChild, &reach, &span);

    parent.arotation = startParent + wrapDegrees(solvedParent - startParent) * c.mix;
    child.arotation = startChild + wrapDegrees(solvedChild - startChild) * c.mix;
    updateWorld(parent);
    updateWorld(child);
}

void Skeleton::applyTransform(TransformConstraint& c) {
    const TransformConstraintData& d = *c.data;
    if (c.mixRotate == 0 && c.mixX == 0 && c.mixY == 0 && c.mixScaleX == 0 && c.mixScaleY == 0 &&
        c.mixShearY == 0)
        return;
    const Bone& target = m_bones[size_t(d.target)];
    const AffineTransform& t = target.world;

    if (d.local) {
        for (int index : d.bones) {
            Bone& bone = m_bones[size_t(index)];
            if (d.relative) {
                bone.arotation += (target.arotation + d.offsetRotation) * c.mixRotate;
                bone.ax += (target.ax + d.offsetX) * c.mixX;
                bone.ay += (target.ay + d.offsetY) * c.mixY;
                bone.ascaleX *= (target.ascaleX - 1 + d.offsetScaleX) * c.mixScaleX + 1;
                bone.ascaleY *= (target.ascaleY - 1 + d.offsetScaleY) * c.mixScaleY + 1;
                bone.ashearY += (target.ashearY + d.offsetShearY) * c.mixShearY;
            } else {
                bone.arotation +=
                    wrapDegrees(target.arotation + d.offsetRotation - bone.arotation) * c.mixRotate;
                bone.ax += (target.ax + d.offsetX - bone.ax) * c.mixX;
                bone.ay += (target.ay + d.offsetY - bone.ay) * c.mixY;
                bone.ascaleX += (target.ascaleX + d.offsetScaleX - bone.ascaleX) * c.mixScaleX;
                bone.ascaleY += (target.ascaleY + d.offsetScaleY - bone.ascaleY) * c.mixScaleY;
                bone.ashearY +=
                    wrapDegrees(target.ashearY + d.offsetShearY - bone.ashearY) * c.mixShearY;
            }
            updateWorld(bone);
        }
        return;
    }

    // Offsets are measured in the target's axes, so a mirrored target mirrors the turn.
    bool mirrored = t.a * t.d - t.b * t.c < 0;
    float offsetRotation = degToRad(mirrored ? -d.offsetRotation : d.offsetRotation);
    float offsetShear = degToRad(mirrored ? -d.offsetShearY : d.offsetShearY);
    float targetX = std::atan2(t.b, t.a), targetY = std::atan2(t.d, t.c);
    for (int index : d.bones) {
        Bone& bone = m_bones[size_t(index)];
        AffineTransform& w = bone.world;
        if (c.mixRotate != 0) {
            float r = d.relative ? targetX + offsetRotation
                                 : targetX - std::atan2(w.b, w.a) + offsetRotation;
            turn(w, wrapRadians(r) * c.mixRotate);
        }
        if (c.mixX != 0 || c.mixY != 0) {
            Vec2 p = t.apply({d.offsetX, d.offsetY});
            if (d.relative) {
                w.tx += p.x * c.mixX;
                w.ty += p.y * c.mixY;
            } else {
                w.tx += (p.x - w.tx) * c.mixX;
                w.ty += (p.y - w.ty) * c.mixY;
            }
        }
        if (c.mixScaleX != 0) {
            float s = length(w.a, w.b), ts = length(t.a, t.b);
            float k = d.relative
                          ? (ts - 1 + d.offsetScaleX) * c.mixScaleX + 1
                          : (s > 1e-5f ? (s + (ts - s + d.offsetScaleX) * c.mixScaleX) / s : 1.f);
            w.a *= k;
            w.b *= k;
        }
        if (c.mixScaleY != 0) {
            float s = length(w.c, w.d), ts = length(t.c, t.d);
            float k = d.relative
                          ? (ts - 1 + d.offsetScaleY) * c.mixScaleY + 1
                          : (s > 1e-5f ? (s + (ts - s + d.offsetScaleY) * c.mixScaleY) / s : 1.f);
            w.c *= k;
            w.d *= k;
        }
        if (c.mixShearY != 0) {
            float by = std::atan2(w.d, w.c), bx = std::atan2(w.b, w.a);
            float r = d.relative ? targetY - targetX - kPi / 2 + offsetShear
                                 : (targetY - targetX) - (by - bx) + offsetShear;
            float angle = by + wrapRadians(r) * c.mixShearY;
            float len = length(w.c, w.d);
            w.c = std::cos(angle) * len;
            w.d = std::sin(angle) * len;
        }
        updateApplied(bone);
    }
}

namespace {

struct Cubic {
    Vec2 p0, p1, p2, p3;
    Vec2 at(float t) const {
        float u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    Vec2 slope(float t) const {
        float u = 1 - t;
        return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
    }
};

constexpr int kSamples = 16;  // straight pieces per curve when measuring it

}  // namespace

void Skeleton::applyPath(PathConstraint& c) {
    const PathConstraintData& d = *c.data;
    if (c.mixRotate == 0 && c.mixX == 0 && c.mixY == 0) return;
    const Slot& slot = m_slots[size_t(d.targetSlot)];
    if (!slot.attachment || slot.attachment->type != AttachmentType::Path) return;
    const auto& path = static_cast<const PathAttachment&>(*slot.attachment);
    int anchors = path.vertexCount / 3;
    int curveCount = path.closed ? anchors : anchors - 1;
    if (curveCount < 1) return;

    std::vector<float>& pts = m_scratch;
    pts.resize(size_t(path.vertexCount) * 2);
    path.computeWorldVertices(*this, slot, 0, path.vertexCount, pts.data());
    auto point = [&](int i) {
        i %= path.vertexCount;
        return Vec2(pts[size_t(i) * 2], pts[size_t(i) * 2 + 1]);
    };
    // Per anchor: incoming handle, anchor, outgoing handle.
    std::vector<Cubic> curves(static_cast<size_t>(curveCount));
    for (int i = 0; i < curveCount; ++i)
        curves[size_t(i)] = {point(3 * i + 1), point(3 * i + 2), point(3 * i + 3),
                             point(3 * i + 4)};

    // Lengths: measured on the posed curve for constant speed, else as set up.
    std::vector<float> arc(static_cast<size_t>(curveCount) * (kSamples + 1));
    std::vector<float> ends(static_cast<size_t>(curveCount));
    float total = 0;
    for (int i = 0; i < curveCount; ++i) {
        Vec2 prev = curves[size_t(i)].p0;
        float* table = &arc[size_t(i) * (kSamples + 1)];
        table[0] = 0;
        for (int k = 1; k <= kSamples; ++k) {
            Vec2 p = curves[size_t(i)].at(float(k) / kSamples);
            table[k] = table[k - 1] + length(p.x - prev.x, p.y - prev.y);
            prev = p;
        }
        total += table[kSamples];
        ends[size_t(i)] = total;
    }
    if (!path.constantSpeed && path.lengths.size() == size_t(curveCount) &&
        path.lengths.back() > 0) {
        ends = path.lengths;
        total = ends.back();
    }
    if (!(total > 1e-5f)) return;

    // Where along the path (0..total, or past the ends of an open path) to a point
    // and the direction there.
    auto place = [&](float s, Vec2* at, float* angle) {
        if (path.closed) {
            s = std::fmod(s, total);
            if (s < 0) s += total;
        }
        if (!path.closed && (s < 0 || s > total)) {
            // Past an end the path goes on straight.
            const Cubic& cv = s < 0 ? curves.front() : curves.back();
            Vec2 tangent = s < 0 ? cv.slope(0) : cv.slope(1);
            float len = length(tangent.x, tangent.y);
            Vec2 dir = len > 1e-6f ? tangent / len : Vec2(1, 0);
            Vec2 end = s < 0 ? cv.p0 : cv.p3;
            *at = end + dir * (s < 0 ? s : s - total);
            *angle = std::atan2(dir.y, dir.x);
            return;
        }
        size_t i = size_t(std::lower_bound(ends.begin(), ends.end(), s) - ends.begin());
        if (i >= ends.size()) i = ends.size() - 1;
        float before = i > 0 ? ends[i - 1] : 0;
        float span = ends[i] - before;
        float share = span > 0 ? (s - before) / span : 0;
        float t = share;
        if (path.constantSpeed) {
            // Into the curve's own parameter through its measured pieces.
            const float* table = &arc[i * (kSamples + 1)];
            float want = share * table[kSamples];
            int k = 1;
            while (k < kSamples && table[k] < want) ++k;
            float piece = table[k] - table[k - 1];
            float within = piece > 0 ? (want - table[k - 1]) / piece : 0;
            t = (float(k - 1) + std::clamp(within, 0.f, 1.f)) / kSamples;
        }
        *at = curves[i].at(t);
        Vec2 tangent = curves[i].slope(t);
        *angle = std::atan2(tangent.y, tangent.x);
    };

    const size_t n = d.bones.size();
    std::vector<float> lengths(n), spacing(n);
    float lengthSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const Bone& bone = m_bones[size_t(d.bones[i])];
        lengths[i] = bone.data->length * length(bone.world.a, bone.world.b);
        lengthSum += lengths[i];
    }
    for (size_t i = 0; i < n; ++i) {
        switch (d.spacingMode) {
            case PathSpacingMode::Length:
                spacing[i] = lengths[i] > 1e-5f ? lengths[i] + c.spacing : 0;
                break;
            case PathSpacingMode::Fixed:
                spacing[i] = c.spacing;
                break;
            case PathSpacingMode::Percent:
                spacing[i] = c.spacing * total;
                break;
            case PathSpacingMode::Proportional:
                spacing[i] = lengthSum > 1e-5f ? c.spacing * total * lengths[i] / lengthSum : 0;
                break;
        }
    }
    float s = d.positionMode == PathPositionMode::Percent ? c.position * total : c.position;
    float offset = degToRad(d.offsetRotation);
    for (size_t i = 0; i < n; ++i) {
        Bone& bone = m_bones[size_t(d.bones[i])];
        AffineTransform& w = bone.world;
        Vec2 at, next;
        float tangent = 0, nextTangent = 0;
        place(s, &at, &tangent);
        place(s + spacing[i], &next, &nextTangent);
        w.tx += (at.x - w.tx) * c.mixX;
        w.ty += (at.y - w.ty) * c.mixY;
        if (c.mixRotate != 0) {
            Vec2 toNext = next - at;
            float angle =
                d.rotateMode == PathRotateMode::Tangent || length(toNext.x, toNext.y) < 1e-5f
                    ? tangent
                    : std::atan2(toNext.y, toNext.x);
            turn(w, wrapRadians(angle + offset - std::atan2(w.b, w.a)) * c.mixRotate);
            if (d.rotateMode == PathRotateMode::ChainScale && lengths[i] > 1e-5f) {
                float k = (length(toNext.x, toNext.y) / lengths[i] - 1) * c.mixRotate + 1;
                w.a *= k;
                w.b *= k;
            }
        }
        updateApplied(bone);
        s += spacing[i];
    }
}

}  // namespace engine
