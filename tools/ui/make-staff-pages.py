#!/usr/bin/env python3
"""Writes the panel templates of the staff page and its dialogs
(assets/ui/Pages/People_Middle.json and assets/ui/Staff): the training
dialog, the HR popup with its three tabs, the welfare, cohesion-limit and
policy-upgrade dialogs, and the area tile and policy card.

They repeat one piece many times (ten department rows, three job entries,
tiles and cards), each with its own control names, so they are written from
this script, with the helpers and sizes of the economy pages' script and the
shared pieces of assets/ui/Shared; run it again after changing the layout:

    python3 tools/ui/make-staff-pages.py
"""
import os
import runpy
import types

# The economy pages' script, run as a module (its own pages are not written).
eco = types.SimpleNamespace(**runpy.run_path(os.path.join(os.path.dirname(__file__), "make-economy-pages.py")))

rt, node, place, stretch, text, image = eco.rt, eco.node, eco.place, eco.stretch, eco.text, eco.image
panel_bk, card, primary, label_child, ref, refs, write = (eco.panel_bk, eco.card, eco.primary, eco.label_child,
                                                         eco.ref, eco.refs, eco.write)
TOP_BAR, TAB_BAR, GUIDE_BOTTOM = eco.TOP_BAR, eco.TAB_BAR, eco.GUIDE_BOTTOM

ROW_W, ROW_H = 1000, 100
AREA_PICTURES = ["Area%d" % n for n in range(1, 7)]
POLICY_PICTURES = ["Policy%d" % n for n in range(1, 11)]


def slider(name, pos, wh, value=0, interactive=False, active=None):
    """A progress bar (interactive=False) or a slider with a knob."""
    s = eco.slider(name, pos, wh, value, active)
    if interactive:
        s["components"][0]["fields"]["interactable"] = True
        # The track takes the press, so a tap beside the knob moves it there.
        del s["children"][0]["components"][0]["fields"]["raycastTarget"]
        s["children"].append(node("Handle Slide Area", stretch(), None, [
            node("Handle", rt(anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[wh[1] + 16, 16]), [
                {"type": "Image", "fields": {"sprite": "Circle", "color": "$brandDark"}}])]))
    return s


def secondary(name, label, pos, wh, size=38):
    """A quiet button (cancel, close): cream-grey with dark text."""
    return node(name, place(pos, wh), [{"type": "Image", "fields": {"color": "$lockedSoft"}}],
                [label_child(label, size, "$ink")], use="PrimaryButton")


def small_button(name, label, pos, wh=(96, 80), size=48, color=None):
    return primary(name, label, pos, list(wh), size, color)


def toggle(name, label, pos, wh, group, is_on, icon=None, prefix=""):
    kids = [panel_bk("ChooseBk", [0, 0], wh, "$brandSoft")]
    if icon:
        kids.append(image("Icon", icon, [-wh[0] / 2 + 60, 0], [70, 70]))
        kids.append(text("Label", label, 38, [36, 0], [wh[0] - 110, 60], "MiddleCenter", "$ink", True))
    else:
        kids.append(text("Label", label, 38, [0, 0], [wh[0] - 20, 60], "MiddleCenter", "$ink", True))
    return node(name, place(pos, wh), [
        {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                                     "color": "$cream"}},
        {"type": "Toggle", "fields": {"isOn": is_on, "transition": "None",
                                      "graphic": ref(prefix + name + "/ChooseBk", "Image"),
                                      "group": ref(group, "ToggleGroup")}}], kids)


# ---------------------------------------------------------------- staff page

def dept_row(row, icon, caption, name_ctl, mgr, wage, add=None, reduce=None, tip=None, active=None):
    kids = [
        panel_bk("RowBk", [0, 0], [ROW_W, ROW_H], "$cream"),
        image("Icon", icon, [-450, 0], [70, 70]),
        text(name_ctl or (row + "Caption"), caption, 32, [-290, 0], [230, 56], "MiddleLeft", "$ink", True),
        text(mgr, "", 34, [-70, 0], [170, 56], "MiddleCenter", "$brandDark", True),
        image("WageIcon", "Coin", [40, 0], [48, 48]),
        text(wage, "", 30, [165, 0], [200, 50], "MiddleLeft", "$ink"),
    ]
    if reduce:
        kids.append(small_button(reduce, "−", [340, 0]))
    if add:
        kids.append(small_button(add, "+", [450, 0]))
    if tip:
        kids.append(text(tip, "", 30, [395, 0], [210, 50], "MiddleCenter", "$accentDark", True, active=False))
    return node(row, place([0, 0], [ROW_W, ROW_H]), None, kids, active=active)


def job_entry(k, icon, label, pos):
    w, h = 320, 170
    return node("JobPlane_%d" % k, place(pos, [w, h]), None, [
        node("JobPlane_%d_Unlock" % k, stretch(), None, [
            node("JobPlane_%d_Btn" % k, place([0, 0], [w, h]), None, [
                label_child(label, 34, rect={"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 14], "sizeDelta": [0, 56]}),
                image("Icon", icon, [0, 28], [84, 84]),
            ], use="PrimaryButton"),
        ]),
        node("JobPlane_%d_Lock" % k, stretch(), None, [
            panel_bk("LockBk", [0, 0], [w, h], "$lockedSoft"),
            image("LockIcon", "Locked", [0, 40], [60, 60]),
            text("JobPlane_%d_LockTmp" % k, "", 26, [0, -30], [w - 24, 80], "MiddleCenter", "$inkSoft"),
        ], active=False),
    ])


def people_page():
    top = TOP_BAR + 10
    header_h = 220
    header = card("PeopleHeader", [0, -top], [1040, header_h], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        text("PeopleNum", "", 34, [-250, -45], [480, 56], "MiddleLeft", "$ink", True, anchor=[0.5, 1]),
        text("PeopleIdleTrainNum", "", 32, [-250, -108], [480, 52], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        text("PeopleWage", "", 32, [-250, -170], [480, 52], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        text("PeopleLimitTmp", "", 32, [265, -45], [470, 56], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        text("WelfareNumTmp", "", 32, [265, -108], [470, 52], "MiddleLeft", "$ink", anchor=[0.5, 1]),
        text("NowPolicyTmp", "", 32, [265, -170], [470, 52], "MiddleLeft", "$brandDark", True, anchor=[0.5, 1]),
    ])
    y = top + header_h + 14
    train_h = 150
    train = card("TrainCard", [0, -y], [1040, train_h], anchor=[0.5, 1], pivot=[0.5, 1], children=[
        image("TrainIcon", "TrainNormal", [-455, 0], [96, 96]),
        text("TrainTitle", "员工培训", 38, [-240, 32], [300, 56], "MiddleLeft", "$ink", True),
        slider("TrainSlider", [-170, -34], [420, 30]),
        text("TrainProgressTime", "", 28, [-170, -34], [420, 40], "MiddleCenter", "$ink", True, active=False),
        primary("TrainBtn", "员工培训", [330, 0], [320, 110], 40, children=[]),
    ])
    y += train_h + 14
    jobs_h = 170
    jobs = node("JobPlanes", place([0, -y], [1040, jobs_h], anchor=[0.5, 1], pivot=[0.5, 1]), None, [
        job_entry(1, "Welfare", "解雇与福利", [-350, 0]),
        job_entry(2, "Area3", "公司扩张", [0, 0]),
        job_entry(3, "Policy6", "公司制度", [350, 0]),
    ])
    y += jobs_h + 14
    rows = [node("ColumnHeads", place([0, 0], [ROW_W, 56]), None, [
        text("HeadDept", "部门", 28, [-330, 0], [300, 50], "MiddleLeft", "$inkSoft"),
        text("HeadStaff", "人数/上限", 28, [-70, 0], [200, 50], "MiddleCenter", "$inkSoft"),
        text("HeadWage", "日工资", 28, [130, 0], [200, 50], "MiddleLeft", "$inkSoft"),
        text("HeadMove", "调配", 28, [395, 0], [200, 50], "MiddleCenter", "$inkSoft"),
    ])]
    for k in range(1, 7):
        rows.append(dept_row("ProductMgr%d" % k, "Material%d" % k, "", "ProductName%d" % k, "ProductPeopleMgr%d" % k,
                             "ProductPeopleWage%d" % k, "PeopleAddBtn%d" % k, "PeopleReduceBtn%d" % k,
                             active=(k == 1)))
    rows.append(dept_row("TransportMgr", "Truck", "运输部门", None, "TransportPeopleMgr", "TransportPeopleWage",
                         "TransportAddBtn", "TransportReduceBtn"))
    rows.append(dept_row("SellMgr", "Shop", "销售部门", None, "SellPeopleMgr", "SellPeopleWage", "SellAddBtn",
                         "SellReduceBtn"))
    rows.append(dept_row("DesignMgr", "StaffDesign", "设计部门", None, "DesignPeopleMgr", "DesignPeopleWage",
                         "DesignAddBtn", "DesignReduceBtn", tip="DesignTipTmp"))
    rows.append(dept_row("FreeMgr", "StaffIdle", "空闲员工", None, "FreePeopleMgr", "FreePeopleWage"))
    # The total stands under the list, not at its end: it is read at once,
    # never cut off by the bottom of the scroll view.
    total_h = 80
    total = node("TotalWage", place([0, 10], [ROW_W, total_h], anchor=[0.5, 0], pivot=[0.5, 0]), None, [
        text("TotalCaption", "每日工资合计", 32, [-290, 0], [400, 56], "MiddleLeft", "$ink", True),
        image("WageIcon", "Coin", [40, 0], [52, 52]),
        text("TotalWageTmp", "", 34, [190, 0], [260, 56], "MiddleLeft", "$accentDark", True),
    ])
    content = node("ProductManager", rt(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[0, 0],
                                        sizeDelta=[0, 1400]),
                   [{"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "padding": [0, 0, 20, 40],
                                                                "childControlWidth": False,
                                                                "childControlHeight": False,
                                                                "childForceExpandWidth": False,
                                                                "childForceExpandHeight": False,
                                                                "childAlignment": "UpperCenter"}},
                    {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}], rows)
    buy_sell = card("PeopleBuySell", [0, 0], [1040, 0], children=[
        node("PeopleScroll", stretch(0, 10 + total_h, 0, 10),
             [{"type": "ScrollRect", "fields": {"content": ref("PeopleBuySell/PeopleScroll/Viewport/ProductManager",
                                                               "RectTransform"),
                                                "viewport": ref("PeopleBuySell/PeopleScroll/Viewport",
                                                                "RectTransform"),
                                                "horizontal": False, "vertical": True, "movementType": "Clamped",
                                                "inertia": False}},
              {"type": "ScrollViewAdapter"}],
             [node("Viewport", stretch(), [{"type": "Image", "fields": {"color": "$white@01"}},
                                           {"type": "RectMask2D"}], [content])]),
        total,
    ])
    buy_sell["transform"] = {"fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                                        "offsetMin": [-520, TAB_BAR + 14], "offsetMax": [520, -y]}}
    guide = node("GuideObject", rt(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                   anchoredPosition=[0, GUIDE_BOTTOM], sizeDelta=[980, 300]))
    scroll = "PeopleBuySell/PeopleScroll/Viewport/ProductManager/"
    fields = {
        "productMgrs": [ref(scroll + "ProductMgr%d" % k) for k in range(1, 7)],
        "ProductManager": ref(scroll[:-1]),
        "trainBtn": ref("TrainCard/TrainBtn", "Button"),
        "trainSlider": ref("TrainCard/TrainSlider", "Slider"),
        "trainBtnText": ref("TrainCard/TrainBtn/Label", "Text"),
        "scrollViewAdapter": ref("PeopleBuySell/PeopleScroll", "ScrollViewAdapter"),
        "DesignTipTmp": ref(scroll + "DesignMgr/DesignTipTmp", "Text"),
        "WelfareNumTmp": ref("PeopleHeader/WelfareNumTmp", "Text"),
        "PeopleLimitTmp": ref("PeopleHeader/PeopleLimitTmp", "Text"),
        "NowPolicyTmp": ref("PeopleHeader/NowPolicyTmp", "Text"),
        "TrainProgressTime": ref("TrainCard/TrainProgressTime", "Text"),
        "TotalWageTmp": ref("PeopleBuySell/TotalWage/TotalWageTmp", "Text"),
        "peopleBuySell": ref("PeopleBuySell"),
        "guideTaskPrefab": "GuideTaskBox",
        "guideObject": ref("GuideObject", "Transform"),
    }
    for k in range(1, 4):
        base = "JobPlanes/JobPlane_%d/" % k
        fields["jobPlane%dUnlock" % k] = ref(base + "JobPlane_%d_Unlock" % k)
        fields["jobPlane%dLock" % k] = ref(base + "JobPlane_%d_Lock" % k)
        fields["jobPlane%dLockTmp" % k] = ref(base + "JobPlane_%d_Lock/JobPlane_%d_LockTmp" % (k, k), "Text")
    write("Pages", "People_Middle", eco.page_root("People_Middle", [{"type": "People_Middle", "fields": fields}],
                                                  [header, train, jobs, buy_sell, guide]))


# ---------------------------------------------------------------- training dialog

def price_button(name, caption, pos, wh, icons, num_name, num_size=40):
    kids = [label_child(caption, 38, rect={"anchorMin": [0, 0], "anchorMax": [0.5, 1], "offsetMin": [20, 0],
                                           "offsetMax": [0, 0]})]
    for n, (icon_name, sprite) in enumerate(icons):
        kids.append(image(icon_name, sprite, [50, 0], [62, 62], active=(n == 0)))
    kids.append(text(num_name, "", num_size, [160, 0], [170, 70], "MiddleLeft", "$white", True, overflow="Overflow"))
    return node(name, place(pos, wh), None, kids, use="PrimaryButton")


def train_dialog():
    select = node("TrainPeople", stretch(), None, [
        node("Modes", place([0, 380], [820, 120]), [{"type": "ToggleGroup"}], [
            toggle("NormalToggle", "普通培训", [-210, 0], [390, 120], "Frame/Content/TrainPeople/Modes", True,
                   "Coin", "Frame/Content/TrainPeople/Modes/"),
            toggle("SpeedToggle", "高级培训", [210, 0], [390, 120], "Frame/Content/TrainPeople/Modes", False,
                   "Diamond", "Frame/Content/TrainPeople/Modes/"),
        ]),
        image("NormalTrainImg", "TrainNormal", [0, 190], [190, 190]),
        image("HighTrainImg", "TrainAdvanced", [0, 190], [190, 190], active=False),
        text("BatchCaption", "培训人数", 36, [-280, 20], [220, 60], "MiddleLeft", "$ink", True),
        small_button("PeopleReduceBtn", "−", [-40, 20], (110, 100), 56),
        text("TrainPeopleNum", "1", 48, [100, 20], [150, 80], "MiddleCenter", "$brandDark", True),
        small_button("PeopleAddBtn", "+", [240, 20], (110, 100), 56),
        text("TrainLastTime", "", 32, [0, -100], [840, 56], "MiddleCenter", "$inkSoft"),
        price_button("ConfirmBtn", "开始培训", [0, -260], [520, 130], [("GoldImg", "Coin"), ("DiamondImg", "Diamond")],
                     "ConfirmNum"),
    ])
    running = node("AdSpeedUp", stretch(), None, [
        image("RunningIcon", "Hourglass", [0, 330], [140, 140]),
        text("CurrentTrainDescribe1", "", 38, [0, 200], [820, 60], "MiddleCenter", "$ink", True),
        text("CurrentTrainDescribe2", "", 34, [0, 130], [820, 56], "MiddleCenter", "$ink"),
        text("RemainTime", "", 34, [0, 60], [820, 56], "MiddleCenter", "$brandDark", True),
        slider("TrainSpeedSlider", [0, -20], [720, 40]),
        node("AdBtn", place([0, -170], [520, 130]), None, [
            label_child("看广告加速", 42, rect={"offsetMin": [90, 0]}),
            image("AdIcon", "Video", [-170, 0], [76, 76]),
            image("AdCard", "AdCard", [-170, 0], [76, 76], active=False),
        ], use="PrimaryButton"),
        text("AdSpeedUpText", "每次观看减少培训时间", 28, [0, -265], [820, 46], "MiddleCenter", "$inkSoft"),
        secondary("CloseBtn2", "关闭", [0, -370], [320, 100], 38),
    ], active=False)
    unavailable = node("UnavailableTrain", stretch(), None, [
        image("EmptyIcon", "StaffTrainee", [0, 200], [200, 200]),
        text("EmptyText", "暂无待培训人员", 42, [0, 30], [820, 64], "MiddleCenter", "$ink", True),
        text("EmptyHint", "购买公司区域可获得新的待培训名额", 32, [0, -40], [820, 56], "MiddleCenter", "$inkSoft"),
        primary("CloseBtn3", "知道了", [0, -250], [360, 110], 40),
    ], active=False)
    c = "Frame/Content/"
    s, r, u = c + "TrainPeople/", c + "AdSpeedUp/", c + "UnavailableTrain/"
    fields = {
        "trainPeople": ref(c + "TrainPeople"), "confirmBtn": ref(s + "ConfirmBtn", "Button"),
        "closeBtn": ref("Frame/CloseBtn", "Button"),
        "peopleReduceBtn": ref(s + "PeopleReduceBtn", "Button"), "peopleAddBtn": ref(s + "PeopleAddBtn", "Button"),
        "normalToggle": ref(s + "Modes/NormalToggle", "Toggle"), "speedToggle": ref(s + "Modes/SpeedToggle", "Toggle"),
        "normalTrainImg": ref(s + "NormalTrainImg", "Image"), "highTrainImg": ref(s + "HighTrainImg", "Image"),
        "TrainPeopleNum": ref(s + "TrainPeopleNum", "Text"), "trainLastTime": ref(s + "TrainLastTime", "Text"),
        "adSpeedUp": ref(c + "AdSpeedUp"), "adBtn": ref(r + "AdBtn", "Button"),
        "closeBtn2": ref(r + "CloseBtn2", "Button"), "trainSpeedSlider": ref(r + "TrainSpeedSlider", "Slider"),
        "CurrentTrainDescribe1": ref(r + "CurrentTrainDescribe1", "Text"),
        "currentTrainDescribe2": ref(r + "CurrentTrainDescribe2", "Text"),
        "adSpeedUpText": ref(r + "AdSpeedUpText", "Text"), "remainTime": ref(r + "RemainTime", "Text"),
        "unavailableTrain": ref(c + "UnavailableTrain"), "closeBtn3": ref(u + "CloseBtn3", "Button"),
        "adCard": ref(r + "AdBtn/AdCard"), "adIcon": ref(r + "AdBtn/AdIcon"),
    }
    eco.dialog("TrainPlane", "Staff", "员工培训", [960, 1180], [select, running, unavailable], fields)


# ---------------------------------------------------------------- HR popup

def hr_tab():
    dismiss = panel_bk("DismissCard", [0, 425], [880, 380], "$cream", children=[
        image("DismissIcon", "StaffIdle", [-370, 130], [80, 80]),
        text("DismissTitle", "解雇员工", 40, [-160, 130], [320, 60], "MiddleLeft", "$ink", True),
        text("DismissDescribe", "", 34, [0, 50], [820, 56], "MiddleLeft", "$ink"),
        text("DismissTips", "", 28, [0, -10], [820, 50], "MiddleLeft", "$inkSoft"),
        node("DismissBtn", place([0, -120], [400, 130]), None, [
            label_child("", 34, rect={"offsetMin": [80, 0]}),
            image("Icon", "Coin", [-140, 0], [64, 64]),
        ], use="PrimaryButton"),
    ])
    welfare = panel_bk("WelfareCard", [0, -207], [880, 830], "$cream", children=[
        image("WelfareIcon", "Welfare", [-370, 360], [80, 80]),
        text("WelfareTitle", "福利与凝聚力", 40, [-130, 360], [380, 60], "MiddleLeft", "$ink", True),
        text("WelfareCaption", "福利支出：", 34, [-250, 270], [320, 56], "MiddleLeft", "$ink"),
        text("WelfareNumText", "", 36, [90, 270], [240, 56], "MiddleLeft", "$brandDark", True),
        text("CohesionSpeedDescribe", "", 34, [-250, 195], [320, 56], "MiddleLeft", "$ink"),
        text("CohesionSpeedText", "", 36, [90, 195], [240, 56], "MiddleLeft", "$brandDark", True),
        image("CohesionIcon", "Cohesion", [-385, 120], [56, 56]),
        text("CohesionCaption", "凝聚力：", 34, [-220, 120], [260, 56], "MiddleLeft", "$ink"),
        text("CohesionNumText", "", 36, [90, 120], [240, 56], "MiddleLeft", "$accentDark", True),
        primary("LimitBtn", "提升上限", [320, 120], [200, 80], 32),
        node("WelfareSliderObj", place([0, 0], [820, 140]), None, [
            text("SliderCaption", "拖动选择福利比例（工资的额外比例）", 28, [0, 40], [820, 46], "MiddleCenter", "$inkSoft"),
            slider("WelfareSlider", [0, -20], [720, 44], 0, interactive=True),
        ]),
        node("ChangeWelfareBtn", place([0, -190], [480, 120]), None, [label_child("开启福利计划", 40)],
             use="PrimaryButton"),
        text("WelfarePlaneTips", "", 30, [0, -300], [820, 50], "MiddleCenter", "$inkSoft"),
    ])
    return node("HrPage", stretch(0, 0, 0, 150), None, [dismiss, welfare])


AREA_TYPES = [("普通区域", "Area1", "用金币购买普通区域"), ("高级区域", "Area4", "用钻石购买高级区域"),
              ("豪华区域", "Area6", "用建造卡购买豪华区域")]


def area_tab():
    kids = []
    for i, (label, picture, note) in enumerate(AREA_TYPES):
        x = -295 + i * 295
        kids.append(node("CompanyTypeBtn%d" % (i + 1), place([x, 570], [280, 100]), [
            {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                         "type": "Sliced", "color": "$cream"}},
            {"type": "Button", "fields": {"transition": "None"}},
            # A locked tab is drawn by its own cover (lock and caption); greying
            # the tab as well would dim that cover until the name under it shows.
            {"type": "GreyedLook", "fields": {"enabled": False}}], [
            panel_bk("SelectedCompanyImg", [0, 0], [280, 100], "$brandSoft", active=(i == 0)),
            text("TypeLabel", label, 36, [0, 0], [260, 60], "MiddleCenter", "$ink", True),
            node("UnlockArea", stretch(), [{"type": "Image", "fields": {
                "sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]}, "type": "Sliced",
                "color": "$lockedSoft", "raycastTarget": False}}], [
                image("LockIcon", "Locked", [-100, 0], [44, 44]),
                text("UnlockTmpText", "", 26, [24, 0], [220, 80], "MiddleCenter", "$inkSoft"),
            ], active=False),
        ]))
    for i, (label, picture, note) in enumerate(AREA_TYPES):
        kids.append(panel_bk("CompanyObject%d" % (i + 1), [0, 450], [880, 100], "$accentSoft", active=(i == 0),
                             children=[image("Picture", picture, [-370, 0], [90, 90]),
                                       text("Note", note, 30, [60, 0], [700, 50], "MiddleLeft", "$ink")]))
    for i in range(3):
        kids.append(node("CompanyContent%d" % (i + 1), place([0, 165], [880, 440]), [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [270, 205], "spacing": [25, 25],
                                                   "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                                                   "constraintCount": 3}}]))
    info = panel_bk("AreaInfo", [0, -350], [880, 480], "$cream", children=[
        text("TotalPeopleLimitDescribe", "", 34, [0, 190], [820, 56], "MiddleLeft", "$ink", True),
        text("DepartmentDescribe1", "", 30, [-205, 125], [410, 50], "MiddleLeft", "$ink"),
        text("DepartmentDescribe2", "", 30, [205, 125], [410, 50], "MiddleLeft", "$ink"),
        text("DepartmentDescribe3", "", 30, [-205, 70], [410, 50], "MiddleLeft", "$ink"),
        text("DepartmentDescribe4", "", 30, [205, 70], [410, 50], "MiddleLeft", "$ink"),
        text("BonusCaption", "选中区域加成", 28, [0, 5], [820, 46], "MiddleLeft", "$inkSoft"),
        text("CompanyDescribe", "", 30, [0, -70], [820, 100], "UpperLeft", "$brandDark", True),
        node("BuildCard", place([-260, -170], [300, 80]), None, [
            image("Icon", "BuildCard", [-110, 0], [60, 60]),
            text("TotalBuildCardNum", "", 34, [40, 0], [200, 56], "MiddleLeft", "$ink", True),
        ], active=False),
        node("BuyBtn", place([200, -170], [380, 120]), None, [
            text("BuyCaption", "购买", 38, [-110, 0], [120, 60], "MiddleCenter", "$white", True),
            image("GoldImg", "Coin", [0, 0], [60, 60]),
            image("DiamondImg", "Diamond", [0, 0], [60, 60], active=False),
            image("BuildCardImg", "BuildCard", [0, 0], [60, 60], active=False),
            text("BuyBtnText", "", 38, [100, 0], [150, 60], "MiddleLeft", "$white", True, overflow="Overflow"),
        ], use="PrimaryButton"),
    ])
    kids.append(info)
    return node("PeopleLimitPage", stretch(0, 0, 0, 150), None, kids, active=False)


def policy_tab():
    current = panel_bk("CurrentPolicy", [0, -285], [880, 680], "$cream", children=[
        image("CurrentPolicyImage", "Policy1", [-320, 210], [170, 170]),
        text("InForceCaption", "当前制度", 28, [60, 270], [520, 46], "MiddleLeft", "$inkSoft"),
        text("CurrentPolicyTitle", "", 42, [60, 215], [520, 64], "MiddleLeft", "$ink", True),
        text("LvTmp", "", 32, [60, 155], [520, 50], "MiddleLeft", "$brandDark", True),
        text("MostLevelTmp", "已满级", 32, [60, 155], [520, 50], "MiddleLeft", "$accentDark", True, active=False),
        text("CurrentPolicyDescribe", "", 32, [0, 30], [820, 110], "UpperLeft", "$ink"),
        text("CurrentPolicyLastTime", "", 32, [0, -90], [820, 56], "MiddleCenter", "$badge", True, active=False),
        node("UpgradeBtn", place([-210, -220], [340, 120]), None, [
            text("UpgradeTmp", "升级", 40, [30, 0], [200, 60], "MiddleCenter", "$white", True),
            image("Icon", "Cohesion", [-100, 0], [60, 60]),
        ], use="PrimaryButton"),
        node("PublishBtn", place([210, -220], [340, 120]), [{"type": "Image", "fields": {"color": "$accent"}}], [
            text("PublishStateTmp", "发布", 40, [0, 0], [300, 60], "MiddleCenter", "$ink", True),
        ], use="PrimaryButton"),
    ])
    return node("PolicyMgrPage", stretch(0, 0, 0, 150), None, [
        text("PolicyTipsText", "", 30, [0, 590], [880, 50], "MiddleCenter", "$inkSoft"),
        node("PolicyContent", place([0, 320], [880, 470]), [
            {"type": "GridLayoutGroup", "fields": {"cellSize": [164, 220], "spacing": [15, 20],
                                                   "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                                                   "constraintCount": 5}}]),
        current,
    ], active=False)


def hr_popup():
    tabs = node("Tabs", place([0, 620], [900, 110]), [{"type": "ToggleGroup"}], [
        toggle("HrToggle", "人事", [-300, 0], [290, 106], "Frame/Content/Tabs", True, "Welfare", "Frame/Content/Tabs/"),
        toggle("PeopleLimitToggle", "区域", [0, 0], [290, 106], "Frame/Content/Tabs", False, "Area3",
               "Frame/Content/Tabs/"),
        toggle("CompanyPolicyToggle", "制度", [300, 0], [290, 106], "Frame/Content/Tabs", False, "Policy6",
               "Frame/Content/Tabs/"),
    ])
    c = "Frame/Content/"
    h, a, p = c + "HrPage/", c + "PeopleLimitPage/", c + "PolicyMgrPage/"
    info = a + "AreaInfo/"
    cur = p + "CurrentPolicy/"
    fields = {
        "hrToggle": ref(c + "Tabs/HrToggle", "Toggle"), "peopleLimitToggle": ref(c + "Tabs/PeopleLimitToggle", "Toggle"),
        "companyPolicyToggle": ref(c + "Tabs/CompanyPolicyToggle", "Toggle"),
        "hrPage": ref(c + "HrPage"), "peopleLimitPage": ref(c + "PeopleLimitPage"),
        "policyMgrPage": ref(c + "PolicyMgrPage"),
        **refs(h + "DismissCard/", ["DismissDescribe", "DismissTips"], "Text"),
        "dismissBtn": ref(h + "DismissCard/DismissBtn", "Button"),
        "dismissBtnText": ref(h + "DismissCard/DismissBtn/Label", "Text"),
        "welfareSlider": ref(h + "WelfareCard/WelfareSliderObj/WelfareSlider", "Slider"),
        **refs(h + "WelfareCard/", ["WelfareNumText", "CohesionSpeedText", "CohesionNumText", "WelfarePlaneTips",
                                    "CohesionSpeedDescribe"], "Text"),
        "changeWelfareBtn": ref(h + "WelfareCard/ChangeWelfareBtn", "Button"),
        "welfareBtnTmpText": ref(h + "WelfareCard/ChangeWelfareBtn/Label", "Text"),
        "welfareSliderObj": ref(h + "WelfareCard/WelfareSliderObj"),
        "limitBtn": ref(h + "WelfareCard/LimitBtn", "Button"),
        **refs(info, ["TotalPeopleLimitDescribe", "DepartmentDescribe1", "DepartmentDescribe2",
                      "DepartmentDescribe3", "DepartmentDescribe4", "CompanyDescribe"], "Text"),
        "buyBtn": ref(info + "BuyBtn", "Button"), "buyBtnText": ref(info + "BuyBtn/BuyBtnText", "Text"),
        "GoldImg": ref(info + "BuyBtn/GoldImg"), "DiamondImg": ref(info + "BuyBtn/DiamondImg"),
        "BuildCardImg": ref(info + "BuyBtn/BuildCardImg"), "BuildCard": ref(info + "BuildCard"),
        "TotalBuildCardNum": ref(info + "BuildCard/TotalBuildCardNum", "Text"),
        "companyObjects": [ref(a + "CompanyObject%d" % (i + 1)) for i in range(3)],
        "companyAreaPrefab": "CompanyAreaTile",
        "companyContentTransforms": [ref(a + "CompanyContent%d" % (i + 1), "Transform") for i in range(3)],
        "companyTypeButtons": [ref(a + "CompanyTypeBtn%d" % (i + 1), "Button") for i in range(3)],
        "unlockAreas": [ref(a + "CompanyTypeBtn%d/UnlockArea" % (i + 1)) for i in range(3)],
        "unlockTmpTexts": [ref(a + "CompanyTypeBtn%d/UnlockArea/UnlockTmpText" % (i + 1), "Text") for i in range(3)],
        "selectedCompanyImgs": [ref(a + "CompanyTypeBtn%d/SelectedCompanyImg" % (i + 1)) for i in range(3)],
        "policyCardPrefab": "PolicyCardItem",
        "policyContent": ref(p + "PolicyContent", "Transform"),
        "policyTipsText": ref(p + "PolicyTipsText", "Text"),
        **refs(cur, ["CurrentPolicyTitle", "CurrentPolicyDescribe", "CurrentPolicyLastTime", "LvTmp"], "Text"),
        "publishBtn": ref(cur + "PublishBtn", "Button"),
        "publishStateTmp": ref(cur + "PublishBtn/PublishStateTmp", "Text"),
        "returnBtn": ref("Frame/ReturnBtn", "Button"),
        "currentPolicyImage": ref(cur + "CurrentPolicyImage", "Image"),
        "policySprites": POLICY_PICTURES,
        "upgradeBtn": ref(cur + "UpgradeBtn", "Button"), "upgradeTmp": ref(cur + "UpgradeBtn/UpgradeTmp", "Text"),
        "mostLevelTmp": ref(cur + "MostLevelTmp"),
    }
    ret = {"name": "ReturnBtn", "transform": {"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-70, -65], "sizeDelta": [96, 96]}},
        "components": [{"type": "Image", "fields": {"sprite": "Circle", "color": "$white"}}, {"type": "Button"}],
        "children": [image("Icon", "Close", [0, 0], [60, 60])]}
    eco.dialog("PeopleMgrPage", "Staff", "人事管理", [1000, 1600], [tabs, hr_tab(), area_tab(), policy_tab()], fields,
               remove_close=True, extra_frame=[ret])
    # Below the top bar, which stays above the staff dialogs.
    path = os.path.join(eco.UI, "Staff", "PeopleMgrPage.json")
    import json
    with open(path, encoding="utf-8") as f:
        root = json.load(f)
    root["children"][0]["transform"]["fields"]["anchoredPosition"] = [0, -70]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


def area_tile():
    root = {"name": "CompanyAreaTile", "transform": rt(sizeDelta=[270, 205]),
            "components": [
                {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                             "type": "Sliced", "color": "$cream"}},
                {"type": "Button", "fields": {"transition": "None"}},
                {"type": "CompanyArea", "fields": {
                    "ownedObj": ref("OwnedObj"), "selectedObj": ref("SelectedObj"),
                    "companyImage": ref("Picture", "Image"),
                    "companySprites_Quality0": AREA_PICTURES, "companySprites_Quality1": AREA_PICTURES,
                    "companySprites_Quality2": AREA_PICTURES}}],
            "children": [
                panel_bk("SelectedObj", [0, 0], [270, 205], "$brandSoft", active=False),
                image("Picture", "Area1", [0, 10], [150, 150]),
                node("OwnedObj", place([0, -72], [200, 46]), None, [
                    panel_bk("OwnedBk", [0, 0], [200, 46], "$brand"),
                    text("OwnedText", "已拥有", 28, [0, 0], [190, 44], "MiddleCenter", "$white", True),
                ], active=False),
            ]}
    write("Staff", "CompanyAreaTile", root)


def policy_card():
    root = {"name": "PolicyCardItem", "transform": rt(sizeDelta=[164, 220]),
            "components": [
                {"type": "Image", "fields": {"sprite": {"name": "RoundRect", "border": [32, 32, 32, 32]},
                                             "type": "Sliced", "color": "$cream"}},
                {"type": "Button", "fields": {"transition": "None"}},
                {"type": "PolicyCard", "fields": {
                    "policyTitleText": ref("PolicyTitleText", "Text"), "selectedObj": ref("SelectedObj"),
                    "ownedObj": ref("OwnedObj"), "policyImage": ref("PolicyImage", "Image"),
                    "policySprites": POLICY_PICTURES}}],
            "children": [
                panel_bk("SelectedObj", [0, 0], [164, 220], "$brandSoft", active=False),
                image("PolicyImage", "Policy1", [0, 32], [100, 100]),
                text("PolicyTitleText", "", 28, [0, -52], [156, 44], "MiddleCenter", "$ink", True),
                node("OwnedObj", place([0, 88], [120, 36]), None, [
                    panel_bk("OwnedBk", [0, 0], [120, 36], "$accent"),
                    text("OwnedText", "生效中", 24, [0, 0], [116, 36], "MiddleCenter", "$ink", True),
                ], active=False),
            ]}
    write("Staff", "PolicyCardItem", root)


# ---------------------------------------------------------------- small dialogs

def welfare_dialog():
    first = node("FirstConfirmObj", place([0, 130], [840, 200]), None, [
        image("Icon", "Welfare", [0, 50], [110, 110]),
        text("WelfareValueText", "", 38, [0, -60], [820, 60], "MiddleCenter", "$ink", True),
    ])
    change = node("ChangeAndConfirmObj", place([0, 130], [840, 240]), None, [
        text("CurrentWelfareValueTmp", "", 32, [-215, 60], [410, 52], "MiddleLeft", "$ink"),
        text("CurrentCohesionValueTmp", "", 32, [-215, 0], [410, 52], "MiddleLeft", "$ink"),
        text("Arrow", "→", 48, [0, 30], [60, 60], "MiddleCenter", "$brand", True),
        text("PredictWelfareValueTmp", "", 32, [225, 60], [400, 52], "MiddleLeft", "$brandDark", True),
        text("PredictCohesionValueTmp", "", 32, [225, 0], [400, 52], "MiddleLeft", "$brandDark", True),
    ], active=False)
    content = [
        first, change,
        text("WelfareChangeDescribeText", "", 34, [-300, -40], [220, 56], "MiddleLeft", "$ink", True),
        slider("WelfareChangeSlider", [100, -40], [560, 44], 0, interactive=True),
        text("Note", "福利计划期间工资按比例增加，凝聚力每天增长", 28, [0, -130], [820, 46], "MiddleCenter", "$inkSoft"),
        secondary("CancelBtn", "取消", [-200, -260], [300, 110], 40),
        primary("ConfirmBtn", "确认", [200, -260], [300, 110], 40),
    ]
    c = "Frame/Content/"
    fields = {"confirmBtn": ref(c + "ConfirmBtn", "Button"), "cancelBtn": ref(c + "CancelBtn", "Button"),
              "closeBtn": ref("Frame/CloseBtn", "Button"),
              "welfareValueText": ref(c + "FirstConfirmObj/WelfareValueText", "Text"),
              "firstConfirmObj": ref(c + "FirstConfirmObj"), "changeAndConfirmObj": ref(c + "ChangeAndConfirmObj"),
              "welfareChangeSlider": ref(c + "WelfareChangeSlider", "Slider"),
              **refs(c + "ChangeAndConfirmObj/", ["CurrentWelfareValueTmp", "CurrentCohesionValueTmp",
                                                  "PredictWelfareValueTmp", "PredictCohesionValueTmp"], "Text"),
              "welfareChangeDescribeText": ref(c + "WelfareChangeDescribeText", "Text")}
    eco.dialog("WelfareConfirmPanel", "Staff", "福利计划", [960, 880], content, fields)


def cohesion_dialog():
    content = [
        image("Icon", "Cohesion", [0, 250], [130, 130]),
        text("NowCaption", "当前上限", 30, [-220, 130], [260, 46], "MiddleCenter", "$inkSoft"),
        text("CurrentCohesionLimitNum", "", 48, [-220, 70], [260, 70], "MiddleCenter", "$ink", True),
        text("Arrow", "→", 56, [0, 70], [80, 70], "MiddleCenter", "$brand", True),
        text("AfterCaption", "提升后", 30, [220, 130], [260, 46], "MiddleCenter", "$inkSoft"),
        text("PredictCohesionLimitNum", "", 48, [220, 70], [260, 70], "MiddleCenter", "$brandDark", True),
        text("MostLimitTmp", "凝聚力上限已达最高级", 34, [0, -40], [800, 56], "MiddleCenter", "$accentDark", True,
             active=False),
        node("ConfirmBtn", place([0, -190], [440, 130]), None, [
            text("UpgradeTmp", "提升", 40, [-90, 0], [160, 60], "MiddleCenter", "$white", True),
            image("DiamondImage", "Diamond", [20, 0], [60, 60]),
            text("DiamondNum", "", 40, [120, 0], [150, 60], "MiddleLeft", "$white", True),
        ], use="PrimaryButton"),
        secondary("CancelBtn", "取消", [0, -320], [300, 90], 36),
    ]
    c = "Frame/Content/"
    fields = {**refs(c, ["CurrentCohesionLimitNum", "PredictCohesionLimitNum"], "Text"),
              "confirmBtn": ref(c + "ConfirmBtn", "Button"), "upgradeTmp": ref(c + "ConfirmBtn/UpgradeTmp", "Text"),
              "diamondNum": ref(c + "ConfirmBtn/DiamondNum", "Text"), "diamondImage": ref(c + "ConfirmBtn/DiamondImage"),
              "mostLimitTmp": ref(c + "MostLimitTmp")}
    eco.dialog("CohesionLimitUpgradePanel", "Staff", "凝聚力上限", [900, 960], content, fields)


def policy_upgrade_dialog():
    content = [
        text("CurrentPolicyDescribe", "", 40, [-120, 330], [560, 60], "MiddleLeft", "$ink", True),
        text("PolicyLevel", "", 34, [300, 330], [220, 56], "MiddleRight", "$brandDark", True),
        image("CohesionIcon", "Cohesion", [-360, 250], [56, 56]),
        text("CohesionCaption", "凝聚力", 30, [-230, 250], [160, 50], "MiddleLeft", "$inkSoft"),
        text("CurrentCohesionNum", "", 34, [0, 250], [300, 50], "MiddleLeft", "$ink", True),
        panel_bk("NowBk", [0, 110], [820, 150], "$cream", children=[
            text("NowCaption", "当前效果", 28, [0, 45], [780, 44], "MiddleLeft", "$inkSoft"),
            text("CurrentPolicyTmp", "", 32, [0, -20], [780, 70], "MiddleLeft", "$ink"),
        ]),
        panel_bk("NextBk", [0, -60], [820, 150], "$brandSoft", children=[
            text("NextCaption", "升级后", 28, [0, 45], [780, 44], "MiddleLeft", "$inkSoft"),
            text("PredictPolicyTmp", "", 32, [0, -20], [780, 70], "MiddleLeft", "$brandDark", True),
        ]),
        node("ConfirmBtn", place([200, -240], [340, 120]), None, [
            text("UpgradeCaption", "升级", 40, [-70, 0], [140, 60], "MiddleCenter", "$white", True),
            image("Icon", "Cohesion", [30, 0], [56, 56]),
            text("CohesionNumText", "", 38, [110, 0], [120, 60], "MiddleLeft", "$white", True),
        ], use="PrimaryButton"),
        secondary("CancelBtn", "取消", [-200, -240], [300, 110], 40),
    ]
    c = "Frame/Content/"
    fields = {**refs(c, ["CurrentPolicyDescribe", "CurrentCohesionNum", "PolicyLevel"], "Text"),
              "currentPolicyTmp": ref(c + "NowBk/CurrentPolicyTmp", "Text"),
              "predictPolicyTmp": ref(c + "NextBk/PredictPolicyTmp", "Text"),
              "confirmBtn": ref(c + "ConfirmBtn", "Button"),
              "cohesionNumText": ref(c + "ConfirmBtn/CohesionNumText", "Text"),
              "cancelBtn": ref(c + "CancelBtn", "Button")}
    eco.dialog("PolicyUpgradePanel", "Staff", "制度升级", [960, 980], content, fields)


if __name__ == "__main__":
    people_page()
    train_dialog()
    hr_popup()
    area_tile()
    policy_card()
    welfare_dialog()
    cohesion_dialog()
    policy_upgrade_dialog()
