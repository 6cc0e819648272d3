/* Draws a canvas benchmark's scene (benchmarks/SceneDescription.h) with cairo
 * into an ARGB image surface, anti-aliased, on one thread, and prints frames
 * per second. Built natively (not for Windows) by scripts/bench-peers.
 *
 *   CairoPeer redraw <scene>     every shape drawn where it stands
 *   CairoPeer playback <scene>   60 frames, each shape moved by its move per
 *                                frame times the frame number
 */
#include <cairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Reads a scene file wholly into memory, then times how fast cairo can paint it. ReadScene fills a
   Scene whose shapes each own a heap array of points, and nothing after it touches the file, so
   parsing stays out of the timing. Draw repaints the whole surface from that unchanged data,
   taking a frame number that scales each shape's offset. main runs Draw in three timed rounds,
   prints the best rate and frees the points before the shape array that holds their pointers. */
enum { kFrames = 60 };

typedef struct
{
    double fill[3], opacity, line[3], lineWidth, dx, dy;
    int closed, count;
    double* points; /* x, y pairs */
} Shape;

typedef struct
{
    int width, height;
    double background[3];
    int count;
    Shape* shapes;
} Scene;

static double Now(void)
{
    struct timespec t;
    timespec_get(&t, TIME_UTC);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Scales three integers from 0..255 to the 0..1 range cairo takes, so 51 becomes 0.2. Returns 0
   and leaves rgb untouched if any of the three is missing. */
static int ReadColour(FILE* f, double* rgb)
{
    int r, g, b;
    if (fscanf(f, "%d %d %d", &r, &g, &b) != 3)
        return 0;
    rgb[0] = r / 255.0;
    rgb[1] = g / 255.0;
    rgb[2] = b / 255.0;
    return 1;
}

/* Returns 1 only if the header and every shape parsed and both canvas sides are positive. If the
   file does not open, the scene is left unset, so a caller must not use it after a 0. */
static int ReadScene(const char* path, Scene* scene)
{
    FILE* f = fopen(path, "r");
    if (f == NULL)
        return 0;
    memset(scene, 0, sizeof *scene);
    int ok = fscanf(f, " canvas %d %d", &scene->width, &scene->height) == 2 && ReadColour(f, scene->background);
    char kind[32];
    /* The word before each shape only marks that another one follows; its text is not compared.
       Running out of words is the normal end of the loop and leaves ok at 1. */
    while (ok && fscanf(f, " %31s", kind) == 1) {
        Shape s;
        int opacity, lineWidth;
        ok = ReadColour(f, s.fill) && fscanf(f, "%d", &opacity) == 1 && ReadColour(f, s.line) &&
             fscanf(f, "%d %lf %lf %d %d", &lineWidth, &s.dx, &s.dy, &s.closed, &s.count) == 5 && s.count >= 0;
        if (!ok)
            break;
        s.opacity = opacity / 255.0;
        s.lineWidth = lineWidth;
        /* A shape with no points still asks for room for one pair, so the request is never for
           zero bytes. */
        s.points = malloc(sizeof(double) * 2 * (size_t)(s.count > 0 ? s.count : 1));
        for (int i = 0; ok && i < 2 * s.count; ++i)
            ok = fscanf(f, "%lf", &s.points[i]) == 1;
        scene->shapes = realloc(scene->shapes, sizeof(Shape) * (size_t)(scene->count + 1));
        /* The shape is added even when one of its coordinates failed to parse. ok is then 0, which
           ends the loop and makes the whole read fail. */
        scene->shapes[scene->count++] = s;
    }
    fclose(f);
    return ok && scene->width > 0 && scene->height > 0;
}

/* The chain of cubic segments: anchors at every third point; a closed chain
 * returns to its first point. */
static void AddPath(cairo_t* cr, const Shape* s, double ox, double oy)
{
    /* One segment needs an anchor, two control points and another anchor. Shorter chains add no
       path, so the fill and stroke in Draw paint nothing for them. */
    if (s->count < 4)
        return;
    const double* p = s->points;
    cairo_move_to(cr, p[0] + ox, p[1] + oy);
    int i = 1;
    /* With 7 open points this runs for i = 1 and 4 and gives two curves. With 6 closed points it
       runs only for i = 1, leaving i = 4 for the closing curve. */
    for (; i + 2 < s->count; i += 3)
        cairo_curve_to(cr, p[2 * i] + ox, p[2 * i + 1] + oy, p[2 * i + 2] + ox, p[2 * i + 3] + oy, p[2 * i + 4] + ox,
                       p[2 * i + 5] + oy);
    /* The two points left over are the control points of a last curve back to point 0, as points 4
       and 5 are in a chain of 6. */
    if (s->closed && i + 1 < s->count)
        cairo_curve_to(cr, p[2 * i] + ox, p[2 * i + 1] + oy, p[2 * i + 2] + ox, p[2 * i + 3] + oy, p[0] + ox,
                       p[1] + oy);
    if (s->closed)
        cairo_close_path(cr);
}

static void Draw(cairo_t* cr, const Scene* scene, int frame)
{
    /* SOURCE replaces the pixels instead of blending, so nothing of the previous frame remains.
       The shapes then need OVER for their opacity to count. */
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, scene->background[0], scene->background[1], scene->background[2]);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int i = 0; i < scene->count; ++i) {
        const Shape* s = &scene->shapes[i];
        cairo_new_path(cr);
        AddPath(cr, s, s->dx * frame, s->dy * frame);
        cairo_set_source_rgba(cr, s->fill[0], s->fill[1], s->fill[2], s->opacity);
        if (s->lineWidth > 0) {
            /* The plain fill would clear the path, and the stroke needs it again. */
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, s->line[0], s->line[1], s->line[2], s->opacity);
            cairo_set_line_width(cr, s->lineWidth);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    /* Finishes any pending drawing, so that its cost falls inside the caller's timing. */
    cairo_surface_flush(cairo_get_target(cr));
}

int main(int argc, char** argv)
{
    if (argc < 3 || (strcmp(argv[1], "redraw") != 0 && strcmp(argv[1], "playback") != 0)) {
        fprintf(stderr, "usage: CairoPeer redraw|playback <scene>\n");
        return 2;
    }
    const int playback = strcmp(argv[1], "playback") == 0;
    Scene scene;
    if (!ReadScene(argv[2], &scene)) {
        fprintf(stderr, "cannot read the scene %s\n", argv[2]);
        return 1;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scene.width, scene.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);

    double best = 0.0;
    for (int rep = 0; rep < 3; ++rep) {
        int n = 0;
        const double start = Now();
        double elapsed;
        do {
            /* Playback cycles through frames 1 to 60: n = 59 gives 60 and n = 60 gives 1 again.
               Frame 0 makes every offset zero, which is the redraw case. */
            Draw(cr, &scene, playback ? n % kFrames + 1 : 0);
            ++n;
            elapsed = Now() - start;
        } while (elapsed < 1.0 || n < (playback ? kFrames : 3));
        /* A round lasts at least a second and at least 60 playback frames or 3 redraws, so a slow
           scene still plays through once. 120 frames in 1.5 s give 80. */
        const double rate = n / elapsed;
        if (rate > best)
            best = rate;
    }
    printf("%.2f\n", best);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    for (int i = 0; i < scene.count; ++i)
        free(scene.shapes[i].points);
    free(scene.shapes);
    return 0;
}
