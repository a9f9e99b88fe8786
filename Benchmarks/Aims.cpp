/*
 * Keeps one constant table that pairs the name of a figure with the bound it must reach, and
 * answers two questions from it: which aim a single name has, and which names there are. Both
 * lookups read the same table, so a figure is added, dropped or given another bound there and
 * nowhere else. The comparison with a measured value isn't made here: callers take the Aim and ask
 * its MissedBy. The table never changes while the program runs, and its names are string literals,
 * so the views handed out stay valid until the program ends.
 */
#include "Aims.h"

#include <algorithm>
#include <iterator>

namespace figures {
namespace {

constexpr Aim AtMost(double bound)
{
    // The braces fill Aim's members in their declared order, kind and then bound. MissedBy
    // compares strictly, so the bound itself still passes: with AtMost(12), 12 is met and 12.1 is
    // missed.
    return {Aim::Kind::AtMost, bound};
}

constexpr Aim AtLeast(double bound)
{
    // The opposite direction, for figures where more is better: with AtLeast(0.9), 0.9 is met and
    // 0.89 is missed.
    return {Aim::Kind::AtLeast, bound};
}

// Aim's defaults, Kind::None and a bound of 0. Neither half of MissedBy holds for this kind, so no
// value can miss it.
constexpr Aim kNoAim{};

struct FigureAim
{
    // A view doesn't own its text, so an entry must be given a literal or something else that
    // lives as long as the table.
    std::string_view figure;
    Aim aim;
};

// A bound is in the unit of its figure and is compared as it stands: 16 for "drag_frame_ms" means
// 16 milliseconds. Names must be unique, because AimOf stops at the first match while AimedFigures
// would give a repeated name twice.
constexpr FigureAim kAims[]{
    // The editor
    {"open_ms", AtMost(1000)},
    {"save_ms", AtMost(1000)},
    {"compile_ms", AtMost(1000)},
    {"open_scale", AtMost(12)},
    {"save_scale", AtMost(12)},
    {"compile_scale", AtMost(12)},
    {"undo_scale", AtMost(2)},
    {"editor_start_ms", AtMost(300)},
    {"drag_frame_ms", AtMost(16)},
    {"place_part_large_ms", kNoAim},
    {"place_part_large_vs_small", AtMost(2)},
    {"paste_100_large_ms", kNoAim},
    {"paste_100_large_vs_small", AtMost(2)},
    // The runtime's pass
    {"pass_ms", kNoAim},
    {"pass_vs_floor", AtMost(1.3)},
    {"pass_50_vs_floor", AtMost(1.3)},
    {"pass_scale", AtMost(12)},
    {"pass_5000_ms", kNoAim},
    {"pass_5000_vs_floor", kNoAim},
    {"pass_5000_vs_visible", kNoAim},
    {"grid_4000_ms", kNoAim},
    {"grid_4000_vs_floor", AtMost(1.5)},
    {"grid_400_vs_floor", AtMost(1.3)},
    {"grid_ex_4000_vs_floor", AtMost(1.5)},
    {"grid_32752_ms", kNoAim},
    {"grid_32752_vs_floor", AtMost(1.5)},
    {"grid_400_cold_vs_floor", AtMost(1.5)},
    {"grid_4000_cold_vs_floor", AtMost(1.5)},
    {"grid_ex_4000_cold_vs_floor", AtMost(1.5)},
    {"grid_32752_cold_vs_floor", AtMost(1.5)},
    {"first_switch_grid_ms", AtMost(20)},
    {"first_switch_grid_ms_again", AtMost(20)},
    {"touch_to_pixel_ms", AtMost(40)},
    {"screen_switch_ms", AtMost(40)},
    // Kestrum
    {"runtime_start_ms", AtMost(200)},
    {"runtime_start_large_ms", AtMost(200)},
    {"runtime_start_large_vs_small", AtMost(2)},
    {"runtime_start_grid_ms", AtMost(200)},
    {"runtime_rss_mb", AtMost(60)},
    {"runtime_rss_large_mb", AtMost(60)},
    {"runtime_idle_cpu_percent", AtMost(3)},
    {"runtime_start_window_ms", AtMost(200)},
    {"runtime_rss_window_mb", AtMost(60)},
    {"runtime_rss_trends_mb", AtMost(60)},
    {"runtime_idle_cpu_window_percent", AtMost(3)},
    // The trends
    {"trends_10000_ms", kNoAim},
    {"trends_10000_vs_floor", AtMost(1.3)},
    {"trends_65534_ms", kNoAim},
    {"trends_65534_vs_floor", AtMost(1.3)},
    {"trends_1000_ms", kNoAim},
    {"trends_1000_vs_floor", AtMost(1.3)},
    {"trends_idle_cpu_percent", AtMost(5)},
    {"trends_recording_cpu_percent", AtMost(3)},
    {"trends_recording_load", kNoAim},
    {"trends_recording_cpu_percent_65534", AtMost(2)},
    {"trends_recording_load_65534", kNoAim},
    {"runtime_rss_trends_65534_mb", AtMost(80)},
    {"trends_quiet_ms", AtMost(0.15)},
    {"trends_quiet_65534_vs_1000", AtMost(1.5)},
    {"trends_touch_to_pixel_ms", AtMost(16)},
    {"trends_switch_ms", AtMost(20)},
    {"trends_switch_worst_ms", AtMost(20)},
    {"first_switch_trends_ms", AtMost(20)},
    {"first_switch_trends_ms_again", AtMost(20)},
    {"first_switch_trends_65534_vs_floor", AtMost(1.5)},
    {"first_switch_trends_65534_ms", kNoAim},
    // Records, data bases and files
    {"postgres_rows_vs_bare", AtLeast(0.9)},
    {"postgres_rows_per_s", kNoAim},
    {"sqlite_rows_per_s", AtLeast(20000)},
    {"sqlite_rows_vs_bare", kNoAim},
    {"csv_export_ms", kNoAim},
    {"csv_export_vs_floor", AtMost(1.5)},
    {"file_number_80000_ms", AtMost(2)},
    {"file_number_80000_first_ms", kNoAim},
    // The history of events
    {"alarm_clear_vs_quiet", AtMost(2)},
    {"alarm_clear_one_vs_quiet", AtMost(2)},
    {"alarm_clear_ms", kNoAim},
    {"alarm_clear_one_ms", kNoAim},
    {"alarm_quiet_ms", kNoAim},
    {"alarm_clear_1000_vs_quiet", AtMost(2)},
    {"alarm_clear_1000_ms", kNoAim},
    {"alarm_quiet_1000_ms", kNoAim},
    {"alarm_clear_10000_vs_quiet", AtMost(2)},
    {"alarm_clear_10000_ms", kNoAim},
    {"alarm_quiet_10000_ms", kNoAim},
    {"alarm_clear_after_start_vs_quiet", AtMost(2)},
    {"alarm_clear_after_start_ms", kNoAim},
    {"alarm_first_pass_after_start_ms", AtMost(20)},
    // The PLCs
    {"modbus_vs_libmodbus", AtLeast(0.9)},
    {"requests_per_cycle", AtMost(3)},
    {"requests_per_cycle_fewest", kNoAim},
    {"poll_with_dead_peer", AtLeast(0.9)},
    {"serial_dead_station_ratio", kNoAim},
    {"serial_station_1_requests_per_s", kNoAim},
    {"serial_station_1_requests_per_s_beside_dead", kNoAim},
    {"serial_noise_requests_per_s", kNoAim},
    {"serial_clean_requests_per_s", kNoAim},
};

} // namespace

std::optional<Aim> AimOf(std::string_view figure)
{
    // A linear search that compares the whole name, case included; the projection picks the name
    // out of each entry.
    const auto found = std::ranges::find(kAims, figure, &FigureAim::figure);
    // An unknown name differs from a known one without a bound: "pass_ms" gives an Aim of
    // Kind::None, "pass" gives nullopt.
    if (found == std::end(kAims))
        return std::nullopt;
    return found->aim;
}

// The names come in the table's order, those with kNoAim included.
std::vector<std::string_view> AimedFigures()
{
    std::vector<std::string_view> names;
    std::ranges::transform(kAims, std::back_inserter(names), &FigureAim::figure);
    return names;
}

} // namespace figures
